// Which files a backup of new and modified files copies, and what it reports.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "setup/ProgramText.h"

namespace tarnwell::test {
namespace {

// One row of the table: how far the backup's time lies from the source's, the backup's contents,
// and whether the run should copy the file.
struct TimeCase {
    const char* name;
    std::time_t backupTime;  // the source is at kFileTime
    const char* backupContents;
    bool copied;
};

class BackupDecision : public EngineTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(BackupDecision, CopiesOnlyFilesThatDiffer) {
    const TimeCase& c = GetParam();
    // Whole minutes from the start of an hour, so rounding plays no part.
    constexpr std::time_t base = 1700002800;  // 2023-11-14 23:00:00 UTC
    Source("a.txt", "0123456789", base);
    // The backup's time is base plus the row's offset, with the source itself sitting at base.
    Backup("a.txt", c.backupContents, base + c.backupTime);
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    // A file that is left alone keeps the backup's own contents, not the source's.
    EXPECT_EQ(BackupOf("a.txt"), c.copied ? "0123456789" : c.backupContents);
    EXPECT_EQ(runner.Record().FilesCopied, c.copied ? 1 : 0);
    EXPECT_EQ(runner.Record().ModifiedFiles, c.copied ? 1 : 0);
    EXPECT_EQ(TextHas("      " + GetText(66) + source + "a.txt"), c.copied);
}

// Per the table, offsets of up to one minute either way, of one hour, of eight hours and of minus
// ninety minutes leave the file alone. Two minutes, thirty-one minutes and eight and a half hours
// count as modified. With equal times, a differing length still copies. The name field becomes the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Times, BackupDecision,
    ::testing::Values(TimeCase{"Same", 0, "0123456789", false},
                      TimeCase{"OneMinuteLater", 60, "0123456789", false},
                      TimeCase{"OneMinuteEarlier", -60, "0123456789", false},
                      TimeCase{"TwoMinutesLater", 120, "0123456789", true},
                      TimeCase{"ThirtyOneMinutes", 31 * 60, "0123456789", true},
                      TimeCase{"OneHour", 3600, "0123456789", false},
                      TimeCase{"NinetyMinutes", -90 * 60, "0123456789", false},
                      TimeCase{"EightHours", 8 * 3600, "0123456789", false},
                      TimeCase{"EightAndAHalfHours", 510 * 60, "0123456789", true},
                      TimeCase{"LengthDiffers", 0, "012345678", true}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

using BackupModified = EngineTest;

// Besides the source's top, only the included docs folder is walked. So its two files are counted,
// one of them new, and quiet is never reached.
TEST_F(BackupModified, ReportsNewFilesUnderTheirFolderLineAndCopiesThem) {
    setup.IncludedSubfolders = {"docs"};
    Source("docs/new.txt", "new");
    Source("docs/same.txt", "same");
    Backup("docs/same.txt", "same");
    Source("quiet/other.txt", "x");  // not included

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(BackupOf("docs/new.txt"), "new");
    EXPECT_FALSE(BackedUp("quiet/other.txt"));
    EXPECT_EQ(runner.Record().NewFiles, 1);
    EXPECT_EQ(runner.Record().FilesCounted, 2);
    EXPECT_EQ(runner.Record().FoldersCounted, 1);
    // The folder line stands only before the folder's first new or modified file.
    const std::string folderLine = "    2 files in {source folder}docs/\r\n";
    const std::string fileLine = "      " + GetText(65) + source + "docs/new.txt\r\n";
    EXPECT_TRUE(TextHas(folderLine + fileLine)) << Text();
    // The unchanged same.txt gets no line of its own.
    EXPECT_FALSE(TextHas(source + "docs/same.txt"));
}

TEST_F(BackupModified, LeavesOutFilesOlderThanTheChosenPeriod) {
    // Now is noon on 20 March, so six days back is noon on the 14th. The 15th falls inside the
    // period and the 10th outside it.
    clock.Set(UtcTime(2024, 3, 20, 12, 0, 0));
    setup.ModifiedSinceIndex = 2;  // six days
    Source("recent.txt", "r", UtcTime(2024, 3, 15, 12, 0, 0));
    Source("old.txt", "o", UtcTime(2024, 3, 10, 12, 0, 0));

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(BackedUp("recent.txt"));
    EXPECT_FALSE(BackedUp("old.txt"));
    EXPECT_EQ(runner.Record().NewFiles, 1);
    EXPECT_FALSE(TextHas("old.txt"));
}

TEST_F(BackupModified, AppliesTheExtensionAndTheExcludedPaths) {
    // "tx?" admits .txt but neither .doc nor a file without an extension.
    setup.FileExtension = "tx?";
    // Matching ignores case: "Cache" leaves out both the cache folder and MyCacheFile.txt.
    // "/skip/" leaves out the skip folder even though it is included.
    setup.ExcludedFilepaths = " Cache , /skip/ ";
    setup.IncludedSubfolders = {"a", "skip"};
    Source("a/keep.txt", "k");
    Source("a/keep.doc", "d");
    Source("a/noext", "n");
    Source("a/cache/x.txt", "c");
    Source("a/MyCacheFile.txt", "c");
    Source("skip/y.txt", "s");
    // Set before the run, so a/cache is walked and then left out by the path rule rather than by
    // depth.
    setup.IncludeSubfolders = 1;

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(BackedUp("a/keep.txt"));
    for (const char* left :
         {"a/keep.doc", "a/noext", "a/cache/x.txt", "a/MyCacheFile.txt", "skip/y.txt"}) {
        EXPECT_FALSE(BackedUp(left)) << left;
    }
    // The run trims the outer spaces from the setup's own value and keeps the inner ones.
    EXPECT_EQ(setup.ExcludedFilepaths, "Cache , /skip/");
    // The caption names the extension in use.
    EXPECT_NE(view.caption.find(" with file extension 'tx?'"), std::string::npos) << view.caption;
}

// Without IncludeSubfolders, only the source's top and the first level of each included subfolder
// are taken.
TEST_F(BackupModified, GoesBelowIncludedSubfoldersOnlyWithTheIncludeAllOption) {
    setup.IncludedSubfolders = {"a"};
    Source("top.txt", "t");
    Source("a/one.txt", "1");
    Source("a/deeper/two.txt", "2");

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(BackedUp("top.txt"));
    EXPECT_TRUE(BackedUp("a/one.txt"));
    EXPECT_FALSE(BackedUp("a/deeper/two.txt"));

    setup.IncludeSubfolders = 1;
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(BackedUp("a/deeper/two.txt"));
    // On the second run only two.txt is new; the others were copied by the first run.
    EXPECT_EQ(runner.Record().FilesCopied, 1);
}

TEST_F(BackupModified, ExcludedSourceFilesLeaveOnlyTheSubfolders) {
    setup.ExcludeFilesInSourceFolder = 1;
    setup.IncludedSubfolders = {"a"};
    Source("top.txt", "t");
    Source("a/one.txt", "1");

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_FALSE(BackedUp("top.txt"));
    EXPECT_TRUE(BackedUp("a/one.txt"));
}

TEST_F(BackupModified, NeverCopiesTheReportFileNorWalksATargetInsideTheSource) {
    // The target lies inside the source and the report file in the source.
    setup.TargetFolder = source + "backup/";
    tree.MakeFolder("src/backup/");
    setup.ReportFile = source + "report.txt";
    setup.IncludedSubfolders = {"backup", "data"};
    setup.IncludeSubfolders = 1;
    Source("data/f.txt", "f");

    // The all-files backup copies data/f.txt into the target, which lies inside the source.
    ASSERT_EQ(Run(OperationKind::BackupAllFiles), kRunDone);
    EXPECT_EQ(tree.ReadFile("src/backup/data/f.txt"), "f");
    EXPECT_FALSE(BackedUp("backup/report.txt"));
    // The backup holds no copy of the report file with any contents.
    EXPECT_FALSE(tree.ReadFile("src/backup/report.txt").size() > 0);
    EXPECT_EQ(runner.Record().FilesCopied, 1);
    // A second run finds nothing new: the backup is not backed up into itself.
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    // Nothing is copied and nothing is new, so the target inside the source is not walked as a
    // source subfolder even though backup is included.
    EXPECT_EQ(runner.Record().FilesCopied, 0);
    EXPECT_EQ(runner.Record().NewFiles, 0);
}

TEST_F(BackupModified, CheckReportsWhatABackupWouldCopyAndCopiesNothing) {
    setup.ReportFile = tree.Path("report.txt");
    Source("new1.txt", "1");
    Source("new2.txt", "2");
    Source("changed.txt", "new contents");
    Backup("changed.txt", "old");

    ASSERT_EQ(Run(OperationKind::CheckBackupState), kRunDone);
    EXPECT_FALSE(BackedUp("new1.txt"));
    EXPECT_EQ(BackupOf("changed.txt"), "old");
    // Two new files and one modified file, counted the same way in the summary line below.
    EXPECT_EQ(runner.Record().NewFiles, 2);
    EXPECT_EQ(runner.Record().ModifiedFiles, 1);
    EXPECT_TRUE(TextHas("      " + GetText(66) + source + "changed.txt"));
    EXPECT_TRUE(TextHas("  1 modified file and 2 files not backed up."));
    EXPECT_FALSE(TextHas("All files backed up."));
    // A check never writes the report file.
    EXPECT_FALSE(tree.ReadFile("report.txt").size() > 0);
    // No question about an existing report file is asked either.
    EXPECT_EQ(host.existingReportFileQuestions, 0);
}

}  // namespace
}  // namespace tarnwell::test
