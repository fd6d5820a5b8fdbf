// The closing summaries: which lines each operation ends with, counts with
// thousands separators, byte sums in bytes and megabytes, and the warning
// count of unattended runs.

#include <functional>
#include <ostream>
#include <string>

#include "SummariesTestFixture.h"
#include "engine/Summaries.h"

namespace tarnwell::test {
namespace {

// The period phrase given to the modified-files report and to the check report; it appears word
// for word after "For files new or modified".
const std::string kSince = "within the last 7 days";

// A case sets fields on a fresh RunRecord, picks one report function, and gives the exact text, CR
// LF line ends included, that must reach both the report's text and the report file.
struct ClosingCase {
    const char* name;
    std::function<void(RunRecord&)> counts;
    std::function<void(Report&, const RunRecord&)> summary;
    const char* expected;
};

// Lets gtest name a case by its name in failure output instead of dumping the struct's bytes,
// which it would otherwise do for a struct holding std::function members.
void PrintTo(const ClosingCase& c, std::ostream* out) {
    *out << c.name;
}

// Adapters give every report function the same signature so the table can hold them; the two that
// take a period are given kSince.
void BackupAll(Report& report, const RunRecord& record) {
    ReportForBackupAllFiles(report, record);
}
void BackupModified(Report& report, const RunRecord& record) {
    ReportForBackupModifiedFiles(report, record, kSince);
}
void Check(Report& report, const RunRecord& record) {
    ReportForCheckBackupState(report, record, kSince);
}
void Delete(Report& report, const RunRecord& record) {
    ReportForDeleteAllBackups(report, record);
}
void List(Report& report, const RunRecord& record) {
    ReportForListFolders(report, record);
}

const ClosingCase kClosingCases[] = {
    {"ListFolders",
     [](RunRecord& r) {
         r.FoldersCounted = 1234;
         r.FilesCounted = 56789;
         // 233,222,222,222 / 1,048,576 is 222,418.04, the megabyte figure expected; the sum is a
         // double, so byte counts far beyond 32 bits are kept.
         r.BytesCopied = 233222222222.0;
     },
     List,
     "\r\nNumber of folders: 1,234\r\nNumber of files: 56,789\r\n"
     "Sum of file sizes: 233,222,222,222 bytes (222,418.04 MB)\r\n"},
    {"BackupAllCopiedWithoutErrors",
     [](RunRecord& r) {
         r.FoldersCounted = 3;
         r.FilesCopied = 1234;
         // 1,048,577 bytes is one byte over a megabyte and shows as 1.00 MB; the 100 bytes of the
         // next case get no megabyte part at all.
         r.BytesCopied = 1048577;
     },
     BackupAll,
     "\r\nNumber of non-empty folders accessed: 3\r\nNumber of files copied: 1,234\r\n"
     "Sum of sizes of files copied: 1,048,577 bytes (1.00 MB)\r\n"},
    {"BackupAllWithErrors",
     [](RunRecord& r) {
         r.FoldersCounted = 2;
         r.FilesCopied = 4;
         // 1001 errors show that the error count gets a separator too; the error line comes
         // between the files-copied line and the sum line.
         r.ErrorCount = 1001;
         r.BytesCopied = 100;
     },
     BackupAll,
     "\r\nNumber of non-empty folders accessed: 2\r\nNumber of files copied: 4\r\n"
     "Number of errors when attempting to copy a file: 1,001\r\n"
     "Sum of sizes of files copied: 100 bytes\r\n"},
    {"BackupAllNothingCopiedHasNoSumLine",
     [](RunRecord& r) {
         // With nothing copied, the backup of all files leaves out the sum line entirely, whereas
         // the backup of modified files still writes "0 bytes".
         r.FoldersCounted = 2;
         r.ErrorCount = 2;
     },
     BackupAll,
     "\r\nNumber of non-empty folders accessed: 2\r\nNumber of files copied: 0\r\n"
     "Number of errors when attempting to copy a file: 2\r\n"},
    {"BackupModifiedNothingCopiedSumsZeroBytes", [](RunRecord&) {}, BackupModified,
     "\r\n\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 0\r\nNumber of files not previously backed up: 0\r\n"
     "Number of files copied: 0\r\nSum of sizes of files copied: 0 bytes\r\n"},
    {"BackupModifiedBothKindsWithErrors",
     [](RunRecord& r) {
         // 1200 + 34 gives the total line "1,234"; here both counts are non-zero, and the cases
         // with only one kind of file have no such line.
         r.ModifiedFiles = 1200;
         r.NewFiles = 34;
         r.FilesCopied = 1233;
         r.ErrorCount = 1;
         r.BytesCopied = 2048;
     },
     BackupModified,
     "\r\n\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 1,200\r\nNumber of files not previously backed up: 34\r\n"
     "Number of files modified or not previously backed up: 1,234\r\n"
     "Number of files copied: 1,233\r\n"
     "Number of errors when attempting to copy a file: 1\r\n"
     "Sum of sizes of files copied: 2,048 bytes\r\n"},
    {"BackupModifiedOnlyNewHasNoSumOfCounts",
     [](RunRecord& r) {
         r.NewFiles = 2;
         r.FilesCopied = 2;
         r.BytesCopied = 10;
     },
     BackupModified,
     "\r\n\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 0\r\nNumber of files not previously backed up: 2\r\n"
     "Number of files copied: 2\r\nSum of sizes of files copied: 10 bytes\r\n"},
    {"UnattendedWarnings",
     [](RunRecord& r) {
         // An unattended run with skipped files ends with a blank line and a warning count; 1500
         // is written without a separator, unlike the counts above, and a single skipped file
         // reads "one warning".
         r.UnattendedRun = true;
         r.SkippedFiles = 3;
     },
     BackupModified,
     "\r\n\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 0\r\nNumber of files not previously backed up: 0\r\n"
     "Number of files copied: 0\r\nSum of sizes of files copied: 0 bytes\r\n"
     "\r\nThis report contains 3 warnngs.\r\n"},
    {"UnattendedWarningsPlain",
     [](RunRecord& r) {
         r.UnattendedRun = true;
         r.SkippedFiles = 1500;
     },
     BackupModified,
     "\r\n\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 0\r\nNumber of files not previously backed up: 0\r\n"
     "Number of files copied: 0\r\nSum of sizes of files copied: 0 bytes\r\n"
     "\r\nThis report contains 1500 warnngs.\r\n"},
    {"UnattendedOneWarning",
     [](RunRecord& r) {
         r.UnattendedRun = true;
         r.SkippedFiles = 1;
     },
     BackupModified,
     "\r\n\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 0\r\nNumber of files not previously backed up: 0\r\n"
     "Number of files copied: 0\r\nSum of sizes of files copied: 0 bytes\r\n"
     "\r\nThis report contains one warning.\r\n"},
    {"AttendedRunHasNoWarningLine", [](RunRecord& r) { r.SkippedFiles = 3; }, BackupModified,
     "\r\n\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 0\r\nNumber of files not previously backed up: 0\r\n"
     "Number of files copied: 0\r\nSum of sizes of files copied: 0 bytes\r\n"},
    {"CheckFullyBackedUp", [](RunRecord&) {}, Check,
     "\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 0\r\nNumber of files not backed up: 0\r\n"
     "All files backed up.\r\n"},
    {"CheckBothKinds",
     [](RunRecord& r) {
         // 999 + 1 crosses into four digits, so the total line reads 1,000.
         r.ModifiedFiles = 999;
         r.NewFiles = 1;
     },
     Check,
     "\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 999\r\nNumber of files not backed up: 1\r\n"
     "Number of files modified or not backed up: 1,000\r\n"},
    {"CheckOnlyModified", [](RunRecord& r) { r.ModifiedFiles = 5; }, Check,
     "\r\nFor files new or modified within the last 7 days:\r\n"
     "Number of modified files: 5\r\nNumber of files not backed up: 0\r\n"},
    {"DeleteWithoutErrors", [](RunRecord& r) { r.FilesDeleted = 12345; }, Delete,
     "\r\nNumber of files deleted: 12,345\r\nNo file deletion errors.\r\n"},
    {"DeleteWithErrors",
     [](RunRecord& r) {
         // With errors present, the error count replaces the "No file deletion errors." line, and
         // 2500 gets its separator.
         r.FilesDeleted = 3;
         r.DeleteErrorCount = 2500;
     },
     Delete,
     "\r\nNumber of files deleted: 3\r\n"
     "Number of errors when attempting to delete a file: 2,500\r\n"},
};

// Combines the shared fixture with parameters, so each case gets a fresh report, view and
// temporary folder.
class SummariesClosingTest : public SummariesTestFixture,
                             public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(SummariesClosingTest, WritesTheClosingLines) {
    const ClosingCase& c = GetParam();
    // The file is opened before anything is written, so it must receive exactly the same text as
    // the report.
    OpenReportFile();
    RunRecord record;
    // counts sets only the fields the case names, and the rest keep RunRecord's defaults.
    c.counts(record);
    c.summary(report, record);
    EXPECT_EQ(report.Text(), c.expected);
    EXPECT_EQ(ReportFileText(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Summaries, SummariesClosingTest, ::testing::ValuesIn(kClosingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SummariesTestFixture, CountsFollowTheLocaleSeparator) {
    // Replaces the comma group and dot decimal that the fixture's constructor set, so 1234567
    // comes out as 1.234.567.
    SetNumberSymbols({.decimal = ",", .group = "."});
    RunRecord record;
    record.FilesDeleted = 1234567;
    ReportForDeleteAllBackups(report, record);
    EXPECT_EQ(report.Text(),
              "\r\nNumber of files deleted: 1.234.567\r\nNo file deletion errors.\r\n");
}

TEST_F(SummariesTestFixture, BackupOfModifiedFilesHidesTheBytesCopiedLabel) {
    // The label is given text first, so its hidden state afterwards must come from the report.
    view.SetLabel(ProgressLabel::BytesCopied, "Copied: 100 bytes in 1 file");
    ReportForBackupModifiedFiles(report, RunRecord{}, kSince);
    EXPECT_FALSE(view.LabelShown(ProgressLabel::BytesCopied));
}

TEST_F(SummariesTestFixture, ListOfFoldersBringsTheWindowToTheFront) {
    // An empty record is enough: the window is brought forward exactly once, and that is the last
    // event the view records.
    ReportForListFolders(report, RunRecord{});
    EXPECT_EQ(view.shows, 1);
    EXPECT_EQ(view.events.back(), "show");
}

}  // namespace
}  // namespace tarnwell::test
