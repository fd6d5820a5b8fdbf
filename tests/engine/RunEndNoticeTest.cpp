// The desktop notice of an unattended run's end: how it ended and its counts.

#include <gtest/gtest.h>

#include "engine/RunEndNotice.h"
#include "report/NumberFormat.h"

namespace tarnwell {
namespace {

TEST(RunEndNoticeTest, SaysHowTheRunEndedWithItsCounts) {
    SetNumberSymbols({".", ","});
    struct Case {
        bool walked;
        bool cancelled;
        std::int32_t copied;
        std::int32_t errors;
        const char* reportFile;
        const char* summary;
        const char* body;
    };
    const Case cases[] = {
        {false, false, 0, 0, "", "Backup: not done",
         "The backup did not start; the program's window says why."},
        {true, false, 1234, 0, "/t/r.txt", "Backup: done",
         "Number of files copied: 1,234\nSum of sizes of files copied: 2,048 bytes\n"
         "Report file: /t/r.txt"},
        {true, false, 2, 3, "", "Backup: done with errors",
         "Number of files copied: 2\nNumber of errors when attempting to copy a file: 3\n"
         "Sum of sizes of files copied: 2,048 bytes"},
        {true, true, 0, 1, "", "Backup: cancelled",
         "Number of files copied: 0\nNumber of errors when attempting to copy a file: 1\n"
         "Sum of sizes of files copied: 2,048 bytes"},
    };
    for (const Case& c : cases) {
        RunRecord record;
        record.Cancelled = c.cancelled;
        record.FilesCopied = c.copied;
        record.ErrorCount = c.errors;
        record.BytesCopied = 2048;
        const RunEndNotice notice = UnattendedRunNotice("Backup", record, c.walked, c.reportFile);
        EXPECT_EQ(notice.summary, c.summary);
        EXPECT_EQ(notice.body, c.body);
    }
}

}  // namespace
}  // namespace tarnwell
