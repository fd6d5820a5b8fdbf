/*
 * Checks how a report view printing to a stream turns the report box's appends and resets into
 * output. Only text that ends a line is printed, and CRLF becomes LF. Text that a reset takes back
 * before its line ended never reaches the stream, and an unfinished last line is printed when the
 * view ends. Printed runs each scenario against a memory stream and returns what reached it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "cli/StdoutReportView.h"

namespace tarnwell::cli {
namespace {

// Runs `steps` against a view printing into a memory stream; returns the output.
std::string Printed(const std::function<void(StdoutReportView&)>& steps) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    {
        // The view is destroyed at the end of this block, before the stream is closed, so an
        // unfinished last line is printed while the stream is still open.
        StdoutReportView view(stream);
        steps(view);
    }
    std::fclose(stream);
    std::string printed(buffer, size);
    std::free(buffer);
    return printed;
}

TEST(StdoutReportView, PrintsCompleteLinesWithUnixLineEnds) {
    EXPECT_EQ(Printed([](StdoutReportView& view) {
                  view.TextAppended("x");
                  view.TextAppended("y\r\nsecond\r\n");
              }),
              "xy\nsecond\n");
}

TEST(StdoutReportView, TemporaryNoticeCutBackNeverPrinted) {
    EXPECT_EQ(Printed([](StdoutReportView& view) {
                  view.TextAppended("done\r\n    3 files in /src/a/");
                  // The notice has no line end yet, so it stays held back, and the reset then
                  // drops it without printing.
                  view.TextAppended("Counting files ... ");
                  view.TextReset("done\r\n    3 files in /src/a/");
                  view.TextAppended("\r\n");
              }),
              "done\n    3 files in /src/a/\n");
}

TEST(StdoutReportView, EmptiedBoxDropsUnprintedNoticeAndKeepsPrintedLines) {
    EXPECT_EQ(Printed([](StdoutReportView& view) {
                  view.TextAppended("line one\r\n");
                  view.TextReset("line one\r\n\r\n\r\nThe textbox is full.");
                  view.TextReset("");
                  view.TextAppended("line two\r\n");
              }),
              "line one\nline two\n");
}

TEST(StdoutReportView, UnfinishedLastLineIsPrintedAtTheEnd) {
    EXPECT_EQ(Printed([](StdoutReportView& view) { view.TextAppended("  4 files copied."); }),
              "  4 files copied.\n");
}

}  // namespace
}  // namespace tarnwell::cli
