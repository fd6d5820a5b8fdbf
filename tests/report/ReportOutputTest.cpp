/*
 * Feeds text through Report into a recording view and, when a report file is open, into a real
 * file under a temporary tree, with fake disk space and scripted messages standing in for the
 * system. The fixture opens the file at a fixed name and reads it back. FillUntilEmptied pushes
 * 1000-character lines until the view has held before emptying the text box a given number of
 * times. The tests cover how line pieces join, character counting, the full-text-box hold and
 * emptying, the disk-full stop, failed writes and closes, which paths may be opened, and the
 * separator added when appending.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "report/Report.h"
#include "support/FakeDiskSpace.h"
#include "support/FileFaultScope.h"
#include "support/RecordingReportView.h"
#include "support/ScriptedInteraction.h"
#include "support/TempTree.h"
#include "util/DiskSpace.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

using test::FakeDiskSpace;
using test::RecordingReportView;
using test::ScriptedInteraction;
using test::TempTree;

const std::string kDiskFullTail = "\r\n\r\nDISK FULL!  OUTPUT TERMINATED!\r\n\r\n";

class ReportOutputTest : public ::testing::Test {
  protected:
    std::string OpenFile(ReportFileOpen mode = ReportFileOpen::Overwrite) {
        const std::string path = tree.Path("report.txt");
        // A failed open fails the test, but the path is still returned so later checks report
        // their own failures.
        EXPECT_TRUE(report.OpenReportFile(path, mode));
        return path;
    }
    std::string FileText() { return tree.ReadFile("report.txt"); }
    // Appends lines of 1000 characters until the text box has been emptied
    // `times` times in all; returns the line that triggered the last emptying.
    std::string FillUntilEmptied(std::size_t times) {
        std::string line;
        // The loop ends once view.emptyingHolds, which gets one entry per hold, reaches times.
        for (int n = 0; view.emptyingHolds.size() < times; ++n) {
            // The number in front keeps every line distinct, so the returned trigger line can be
            // searched for in the window and the file.
            line = std::to_string(n) + std::string(1000, 'a');
            report.Output(line, true);
        }
        return line;
    }

    TempTree tree;
    RecordingReportView view;
    ScriptedInteraction interaction;
    FakeDiskSpace disk;
    Report report{view, interaction, disk};
};

TEST_F(ReportOutputTest, PiecesOfOneLineMeetInWindowAndFile) {
    OpenFile();
    report.Output("x", false);
    report.Output("y", true);
    // Text added this way reaches the window and Text() but never the file, which keeps only
    // "xy\r\n".
    report.AppendToWindowOnly("  ");
    report.CloseReportFile();

    EXPECT_EQ(view.text, "xy\r\n  ");
    EXPECT_EQ(report.Text(), view.text);
    EXPECT_EQ(FileText(), "xy\r\n");
    EXPECT_TRUE(interaction.shown.empty());
}

TEST_F(ReportOutputTest, LengthCountsCharactersNotBytes) {
    // "été …" is five characters plus the two of the line end, so 7, though it takes more bytes.
    // Cutting to 3 keeps the two-byte é characters whole.
    report.Output("\xC3\xA9t\xC3\xA9 \xE2\x80\xA6", true);  // "été …"
    EXPECT_EQ(report.TextLength(), 7u);
    report.CutTextTo(3);
    EXPECT_EQ(report.Text(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(view.text, report.Text());
    EXPECT_EQ(report.TextLength(), 3u);
}

TEST_F(ReportOutputTest, NoFileOpenWritesNothingAndQueriesNoDisk) {
    report.Output("line", true);
    EXPECT_EQ(view.text, "line\r\n");
    // With no report file, Output never asks the disk for free space.
    EXPECT_TRUE(disk.queries.empty());
    EXPECT_FALSE(std::filesystem::exists(tree.Path("report.txt")));
}

// Runs each full-text-box case once with a report file and once without.
class FullTextBoxTest : public ReportOutputTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FullTextBoxTest, EmptiesAfterNoticeAndKeepsEveryLineInFile) {
    const bool toFile = GetParam();
    if (toFile) OpenFile();
    std::string shownDuringHold;
    // Captures the window as it stands when the hold starts, before it is emptied.
    view.onHoldBeforeEmptying = [&](int) { shownDuringHold = view.text; };

    const std::string trigger = FillUntilEmptied(1);

    std::string notice =
        "\r\n\r\nThe textbox is full.\r\nAfter 15 seconds the textbox will be emptied and the "
        "report will continue.";
    // The notice gains a sentence about the report file only when one is open.
    if (toFile) notice += "\r\nOutput to the report file will also continue.";
    ASSERT_TRUE(shownDuringHold.ends_with(notice));
    // Over 61440 characters stood in the box before the notice, and the line that triggered the
    // emptying was not among them.
    EXPECT_GT(CharacterCount(shownDuringHold) - CharacterCount(notice), 61440);
    EXPECT_EQ(shownDuringHold.find(trigger), std::string::npos);
    // The hold comes after the notice, then the box is emptied and shown.
    const std::vector<std::string> tail(view.events.end() - 4, view.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"hold 15", "reset ", "pump", "show"}));
    EXPECT_EQ(view.text, "");
    EXPECT_EQ(report.TextLength(), 0u);
    EXPECT_FALSE(report.textBoxFull);

    report.Output("next", true);
    EXPECT_EQ(view.text, "next\r\n");
    if (toFile) {
        report.CloseReportFile();
        const std::string file = FileText();
        // The trigger line reaches the file though the window never shows it, and the notice is
        // never written to the file.
        EXPECT_TRUE(file.ends_with(trigger + "\r\nnext\r\n"));
        EXPECT_EQ(file.find("textbox"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFile, FullTextBoxTest, ::testing::Bool());

TEST_F(ReportOutputTest, LaterEmptyingsWaitTenThenFiveSeconds) {
    FillUntilEmptied(4);
    // The first hold is 15 seconds, the second 10 and each later one 5, which is where
    // fullWaitSeconds stays.
    EXPECT_EQ(view.emptyingHolds, (std::vector<int>{15, 10, 5, 5}));
    EXPECT_EQ(report.fullWaitSeconds, 5);
}

// Each 999-character line adds 1001 characters with its line end, and the fill loop stops at the
// first length over kTextBoxLimit.
TEST_F(ReportOutputTest, ClosingSummarySnipsTheLastCharactersBeforeTheNotice) {
    // Fill to just above the limit, then switch to the closing summary.
    while (report.TextLength() <= Report::kTextBoxLimit) report.Output(std::string(999, 'b'), true);
    const std::string before = report.Text();
    report.closingSummary = true;
    std::string shownDuringHold;
    std::size_t lengthDuringHold = 0;
    view.onHoldBeforeEmptying = [&](int) {
        shownDuringHold = view.text;
        lengthDuringHold = report.TextLength();
    };

    report.Output("summary", true);

    // In closing-summary mode, the last 3048 characters of the earlier text are cut and marked "
    // [snip]" before the notice.
    const std::string expectedStart =
        DropRight(before, 3048) + "  [snip]\r\n\r\nThe textbox is full.";
    EXPECT_TRUE(shownDuringHold.starts_with(expectedStart));
    // TextLength must match the snipped window text, not the text as it stood before the cut.
    EXPECT_EQ(lengthDuringHold, static_cast<std::size_t>(CharacterCount(shownDuringHold)));
}

TEST_F(ReportOutputTest, EnlargesOnEveryLongCallUnlessDetailedReportsSuppressed) {
    for (const bool suppress : {false, true}) {
        // A fresh view and report for each pass, so the enlargement count starts at zero.
        RecordingReportView freshView;
        Report fresh(freshView, interaction, disk);
        fresh.suppressDetailedReports = suppress;
        fresh.Output(std::string(499, 'c'), false);
        fresh.Output("cc", false);  // 501 characters after this call ...
        EXPECT_EQ(freshView.enlargements, 0);
        fresh.Output("d", false);  // ... so this and every later call enlarge.
        fresh.Output("e", false);
        // Suppressing detailed reports turns enlargement off entirely.
        EXPECT_EQ(freshView.enlargements, suppress ? 0 : 2) << "suppress " << suppress;
    }
}

TEST_F(ReportOutputTest, FullDiskEndsTheFileAndLaterOutputGoesToWindowOnly) {
    const std::string path = OpenFile();
    report.Output("first line", true);
    // The margin is 4096 bytes plus the line's length in characters.
    disk.freeBytes = 4096 + 4;
    // "abc" is 3 characters, so the margin is 4099. The 4100 free bytes exceed it, so the line is
    // written.
    report.Output("abc", true);
    EXPECT_FALSE(report.DiskFullStopped());
    disk.freeBytes = 4096 + 3;
    // Now 4099 free bytes equal the 4099 margin for "xyz", which stops the file. The disk-full
    // tail is written in place of the line, and one message is shown.
    report.Output("xyz", true);

    EXPECT_TRUE(report.DiskFullStopped());
    EXPECT_FALSE(report.ReportToFile());
    EXPECT_EQ(FileText(), "first line\r\nabc\r\n" + kDiskFullTail);
    EXPECT_EQ(view.text, "first line\r\nabc\r\n");  // the stopping line is shown nowhere
    ASSERT_EQ(interaction.shown.size(), 1u);
    const Message& message = interaction.shown[0];
    EXPECT_EQ(message.title, "Disk full");
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_EQ(message.text, "Drive " + MountPointOf(path) +
                                " is full.  Output to the report file " + path +
                                " will be terminated.");
    // The free-space query uses the report file's own path, and the message names that path's
    // mount point.
    EXPECT_EQ(disk.queries.back(), path);

    const std::size_t queries = disk.queries.size();
    report.Output("after", true);
    EXPECT_EQ(view.text, "first line\r\nabc\r\nafter\r\n");
    EXPECT_EQ(FileText(), "first line\r\nabc\r\n" + kDiskFullTail);
    // After the stop there are no more free-space queries or messages, and each line goes to the
    // window only.
    EXPECT_EQ(disk.queries.size(), queries);
    EXPECT_EQ(interaction.shown.size(), 1u);
}

TEST_F(ReportOutputTest, UnreadableFreeSpaceDoesNotStopTheFile) {
    OpenFile();
    // A failed free-space query is not read as a full disk, so the line is still written.
    disk.fail = true;
    report.Output("line", true);
    report.CloseReportFile();
    EXPECT_EQ(FileText(), "line\r\n");
    EXPECT_FALSE(report.DiskFullStopped());
}

TEST_F(ReportOutputTest, FailedWriteIsReportedOnceAndStopsTheFile) {
    const std::string path = OpenFile();
    // While this scope lives, data writes are set to fail with ENOSPC.
    test::FileFaultScope fault(test::FailCall(FileCall::WriteData, ENOSPC));
    report.Output("one", true);
    report.Output("two", true);

    EXPECT_TRUE(report.FileWriteFailed());
    EXPECT_TRUE(report.FileIncomplete());
    EXPECT_FALSE(report.ReportToFile());
    // A write error is kept apart from the disk-full stop, even with ENOSPC. One message carries
    // the system's error text, and both lines still reach the window.
    EXPECT_FALSE(report.DiskFullStopped());
    EXPECT_EQ(view.text, "one\r\ntwo\r\n");
    ASSERT_EQ(interaction.shown.size(), 1u);
    EXPECT_EQ(interaction.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_NE(interaction.shown[0].text.find(path + " (No space left on device)"),
              std::string::npos);
}

TEST_F(ReportOutputTest, FailedFlushAtTheCloseIsReported) {
    const std::string path = OpenFile();
    report.Output("one", true);
    // Set after the line is written, so only the close fails. Its EIO still marks the file
    // incomplete.
    test::FileFaultScope fault(test::FailCall(FileCall::CloseFile, EIO));
    report.CloseReportFile();

    EXPECT_TRUE(report.FileIncomplete());
    ASSERT_EQ(interaction.shown.size(), 1u);
    EXPECT_NE(interaction.shown[0].text.find(path + " (Input/output error)"), std::string::npos);
}

TEST_F(ReportOutputTest, NewFileIsPrivateAndAnExistingOneKeepsItsMode) {
    const std::string path = OpenFile();
    report.CloseReportFile();
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // Masking with 07777 keeps the permission and special bits. A file the report creates gets
    // 0600.
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    // Overwriting an existing file keeps the mode it already had.
    OpenFile(ReportFileOpen::Overwrite);
    report.CloseReportFile();
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

// Only a regular file is written: a link is never written through (the file it
// names keeps its bytes), and a FIFO or device is refused at once, not waited on.
TEST_F(ReportOutputTest, LinkFifoAndDeviceAreRefusedAtOnce) {
    tree.WriteFile("victim.txt", "keep me");
    tree.MakeSymlink("link.txt", tree.Path("victim.txt"));
    ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0600), 0);
    // A FIFO with a reader opens without blocking; it must be refused all the same.
    ASSERT_EQ(mkfifo(tree.Path("fifo-read").c_str(), 0600), 0);
    // O_NONBLOCK lets this read end open without a writer, so the test itself does not hang before
    // the cases run.
    const int fifoReader = open(tree.Path("fifo-read").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fifoReader, 0);
    // A directory is refused with the system's own error text rather than a fixed reason.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {tree.Path("link.txt"), "it is a symbolic link"},
        {tree.Path("fifo"), "it is not a regular file"},
        {tree.Path("fifo-read"), "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
        {tree.Root(), "Is a directory"},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        // Both open modes must refuse each path, with the same reason.
        for (const ReportFileOpen mode : {ReportFileOpen::Overwrite, ReportFileOpen::Append}) {
            EXPECT_FALSE(report.OpenReportFile(c.path, mode)) << c.path;
            EXPECT_EQ(report.OpenFailure(), c.reason) << c.path;
            EXPECT_FALSE(report.ReportToFile());
        }
    }
    close(fifoReader);
    // Finishing under five seconds in all shows that no open waited on the FIFO without a reader.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(tree.ReadFile("victim.txt"), "keep me");
}

TEST_F(ReportOutputTest, OpenFailsInMissingFolder) {
    // The open fails when a folder on the path does not exist.
    EXPECT_FALSE(report.OpenReportFile(tree.Path("missing/report.txt"), ReportFileOpen::Overwrite));
    EXPECT_FALSE(report.ReportToFile());
    report.CloseReportFile();  // harmless with no file open
}

TEST_F(ReportOutputTest, AppendedReportIsSeparatedByAHyphenRowInTheFileOnly) {
    tree.WriteFile("report.txt", "earlier report\r\n");
    // What the window showed before (an earlier setup of a multiple backup) stays.
    report.Output("earlier setup", true);
    OpenFile(ReportFileOpen::Append);
    // Called with true after an append, the file gets a blank line, a hyphen row as long as the
    // heading, and another blank line. The window gets only the heading, after its earlier text.
    report.WriteHeading("2026-11-23 14:05:09", true);
    report.Output("line", true);
    report.WriteClosingLine("2026-11-23 14:06:00");
    report.CloseReportFile();

    const std::string heading = "Current date/time: 2026-11-23 14:05:09";
    EXPECT_EQ(FileText(), "earlier report\r\n\r\n" + std::string(heading.size(), '-') + "\r\n\r\n" +
                              heading +
                              "\r\n\r\nline\r\n\r\nCurrent date/time: 2026-11-23 14:06:00\r\n");
    EXPECT_EQ(view.text, "earlier setup\r\n" + heading +
                             "\r\n\r\nline\r\n\r\nCurrent date/time: 2026-11-23 14:06:00\r\n");
}

TEST_F(ReportOutputTest, OverwrittenReportStartsWithTheHeading) {
    tree.WriteFile("report.txt", "earlier report that is longer\r\n");
    OpenFile(ReportFileOpen::Overwrite);
    // Overwriting leaves the heading alone in the file. The longer earlier content is gone, and no
    // separator is written.
    report.WriteHeading("2026-11-23 14:05:09", false);
    report.CloseReportFile();
    EXPECT_EQ(FileText(), "Current date/time: 2026-11-23 14:05:09\r\n\r\n");
}

}  // namespace
}  // namespace tarnwell
