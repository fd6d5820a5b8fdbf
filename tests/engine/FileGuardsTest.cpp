// The guards of the file procedure: large system and swap files, free space,
// the target folder, read-only backups and failed copies.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "EngineFixture.h"
#include "platform/FileFaults.h"
#include "setup/ProgramText.h"

namespace tarnwell::test {
namespace {

// Adds sparse sources of a chosen length to EngineTest. Tests here install faults with
// SetFileFault, which is not scoped, so TearDown clears it for the next test.
class FileGuards : public EngineTest {
  protected:
    void TearDown() override { SetFileFault({}); }

    // A sparse source file of the given length.
    std::string SizedSource(const std::string& relative, off_t length) {
        // truncate grows the empty file to the given length without writing data, so
        // multi-megabyte sources take no real disk space.
        const std::string path = tree.WriteFile("src/" + relative, "");
        EXPECT_EQ(truncate(path.c_str(), length), 0);
        return path;
    }
};

TEST_F(FileGuards, LargeSystemFilesAreReportedAndLeftOut) {
    // The two .sys sizes are one byte apart: the 10487561-byte file is left out, while the
    // 10487560-byte one is copied.
    SizedSource("pagefile.sys", 10487561);
    SizedSource("driver.sys", 10487560);
    SizedSource("big.sys.d", 10487561);  // ".sys" not at the end: an ordinary file

    ASSERT_EQ(Run(OperationKind::BackupAllFiles), kRunDone);
    EXPECT_FALSE(BackedUp("pagefile.sys"));
    EXPECT_TRUE(BackedUp("driver.sys"));
    EXPECT_TRUE(BackedUp("big.sys.d"));
    // The skip appears as a report line with six spaces of indent and a CRLF ending, and
    // ErrorCount stays 0, so it is not counted as an error.
    EXPECT_TRUE(TextHas("      " + GetText(390) + " " + source + "pagefile.sys.\r\n")) << Text();
    EXPECT_EQ(runner.Record().ErrorCount, 0);
}

TEST_F(FileGuards, LargeSwapFilesAreReportedAndLeftOut) {
    const std::string swap = SizedSource("swapfile", 10487561);
    SizedSource("small-swap", 4096);
    // The swap list is read from swapListPath as a header line followed by columns, with sizes in
    // the third column. Only the listed large file is left out; the 4096-byte file, also listed,
    // is copied.
    runner.swapListPath =
        tree.WriteFile("swaps", "Filename\tType\tSize\tUsed\tPriority\n" + swap +
                                    " file 10240 0 -2\n" + source + "small-swap file 4 0 -3\n");

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_FALSE(BackedUp("swapfile"));
    EXPECT_TRUE(BackedUp("small-swap"));
    EXPECT_TRUE(TextHas("      " + GetText(164) + " " + swap + ".\r\n")) << Text();
}

TEST_F(FileGuards, AFullTargetDriveEndsTheOperationAtTheFirstNewFile) {
    Source("a.txt", "a");
    Source("b.txt", "b");
    // Only the target has zero free bytes; every other path has ample space.
    disk.freeBytesOf = [this](const std::string& path) { return path == target ? 0.0 : 1e12; };

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    // The first file ends the run: nothing is copied, one error is counted and the run is marked
    // cancelled.
    EXPECT_EQ(runner.Record().FilesCopied, 0);
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    EXPECT_TRUE(runner.Record().Cancelled);
    EXPECT_TRUE(TextHas("      The target drive is full.\r\n"));
    EXPECT_TRUE(TextHas(GetText(49)));
    EXPECT_EQ(host.Shown().back().text,
              "The target drive is full, so this backup operation\nmust be terminated.");
}

TEST_F(FileGuards, AFileLargerThanTheFreeSpaceIsSkippedAfterAskingToStop) {
    Source("big.txt", "0123456789");
    Source("small.txt", "01");
    // With five free bytes, the 10-byte file does not fit but the 2-byte one does.
    disk.freeBytesOf = [this](const std::string& path) { return path == target ? 5.0 : 1e12; };

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);  // the question defaults to No
    EXPECT_FALSE(BackedUp("big.txt"));
    EXPECT_TRUE(BackedUp("small.txt"));
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    EXPECT_TRUE(TextHas("      Insufficient space on the target drive for this file.\r\n"));
    const Message& question = host.Shown().back();
    EXPECT_EQ(question.title, GetText(83));
    EXPECT_EQ(question.text, GetText(62) + "\n" + source + "big.txt (10 " + GetText(152) +
                                 ").\n\n" + GetText(63) + " 1.\n" + GetText(64));
    // One beep, given as a pair of 350s, accompanies the question.
    EXPECT_EQ(host.beeps, (std::vector<std::pair<int, int>>{{350, 350}}));
}

TEST_F(FileGuards, FarFromFullTheTargetIsNotAskedForEveryFile) {
    // Forty small files on a nearly empty drive must not trigger a free-space query for each file.
    for (int i = 0; i < 40; ++i) Source(std::to_string(i) + ".txt", "x");
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().FilesCopied, 40);
    // Once for the guard and the label at the start, once at the end of the
    // folder and once at the end of the run (and maybe a refresh of the label).
    EXPECT_LT(disk.queries.size(), 10u);
    // rfind with position 0 tests that the label starts with the free-space text.
    EXPECT_EQ(view.labels[ProgressLabel::FreeSpace].rfind(GetText(168) + " ", 0), 0u);
}

TEST_F(FileGuards, ReadOnlyBackupsAreOverwritten) {
    Source("a.txt", "new contents");
    Backup("a.txt", "old");
    // The runner's default clearReadOnly clears the mode, so the backup is overwritten with no
    // error.
    ASSERT_EQ(chmod(tree.Path("tgt/a.txt").c_str(), 0444), 0);

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(BackupOf("a.txt"), "new contents");
    EXPECT_EQ(runner.Record().ErrorCount, 0);
}

TEST_F(FileGuards, AReadOnlyBackupThatStaysReadOnlyIsReportedAndAsked) {
    Source("a.txt", "new contents");
    Source("b.txt", "b");
    Backup("a.txt", "old");
    ASSERT_EQ(chmod(tree.Path("tgt/a.txt").c_str(), 0444), 0);
    // clearReadOnly is stubbed to fail, so the backup stays read-only.
    runner.clearReadOnly = [](const std::string&) { return false; };

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);  // No: go on
    EXPECT_EQ(BackupOf("a.txt"), "old");
    EXPECT_TRUE(BackedUp("b.txt"));
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    EXPECT_TRUE(TextHas(GetText(169) + target + "a.txt\r\n"));
    EXPECT_EQ(host.Shown().back().title, GetText(171));
    EXPECT_EQ(host.beeps.size(), 1u);

    host.interaction.QueueAnswer(MessageAnswer::No);   // no report file
    host.interaction.QueueAnswer(MessageAnswer::Yes);  // stop
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(runner.Record().Cancelled);
}

TEST_F(FileGuards, ATargetFolderThatCannotBeCreatedAbandonsTheFolder) {
    setup.IncludedSubfolders = {"docs", "music"};
    Source("docs/a.txt", "a");
    Source("docs/b.txt", "b");
    Source("music/m.mp3", "m");
    // A regular file named docs in the target blocks the docs folder from being made.
    tree.WriteFile("tgt/docs", "a file in the way");

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(BackedUp("music/m.mp3"));
    // "Not a directory" is the system text for making a folder at a path already taken by a file.
    const std::string reason = "(on the target: the folder could not be made: Not a directory)";
    EXPECT_TRUE(TextHas(GetText(165) + target + "docs/ " + reason + "\r\n")) << Text();
    const Message& question = host.Shown()[host.Shown().size() - 1];
    EXPECT_EQ(question.title, GetText(167));
    EXPECT_EQ(question.text, GetText(166) + "\n" + target + "docs/\n" + reason + "\n" +
                                 GetText(387) + "docs" + GetText(386) + "\n" + target + "\n\n" +
                                 GetText(64));
    // Asked once: the folder was left after its first file.
    int asked = 0;
    // Counting the questions by title shows the folder was given up after its first failure rather
    // than asked about for each file.
    for (const Message& shown : host.Shown()) asked += shown.title == GetText(167);
    EXPECT_EQ(asked, 1);
}

TEST_F(FileGuards, CopyFailuresAreReportedAndEverySixthAsksWhetherToStop) {
    for (int i = 1; i <= 7; ++i) Source("f" + std::to_string(i) + ".txt", "x");
    Source("good.dat", "g");
    // Only copies of .txt paths fail, so good.dat is copied among the seven failures.
    SetFileFault([](FileCall call, const std::string& path) {
        return call == FileCall::CopyData && path.find(".txt") != std::string::npos ? EIO : 0;
    });

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().ErrorCount, 7);
    EXPECT_EQ(runner.Record().FilesCopied, 1);
    EXPECT_TRUE(BackedUp("good.dat"));
    EXPECT_FALSE(BackedUp("f1.txt"));
    int questions = 0;
    // Seven failures raise one stop question, at the sixth; with no answer queued it gets No, so
    // the run goes on.
    for (const Message& shown : host.Shown()) questions += shown.title == GetText(83);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(host.beeps.size(), 1u);
    // The first failure is reported with its path, followed by an explanatory line.
    EXPECT_TRUE(TextHas("      " + GetText(79) + "\r\n" + source + "f1.txt\r\n  " + GetText(172)));
    EXPECT_TRUE(TextHas("Number of errors when attempting to copy a file: 7"));
}

TEST_F(FileGuards, AYesAtTheSixthCopyFailureStops) {
    for (int i = 1; i <= 8; ++i) Source("f" + std::to_string(i) + ".txt", "x");
    // Every copy fails.
    SetFileFault(
        [](FileCall call, const std::string&) { return call == FileCall::CopyData ? EIO : 0; });
    host.interaction.QueueAnswer(MessageAnswer::No);   // no report file
    host.interaction.QueueAnswer(MessageAnswer::Yes);  // stop at the sixth
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    // Stopping at the sixth failure leaves the last two files untried, so ErrorCount is 6.
    EXPECT_EQ(runner.Record().ErrorCount, 6);
    EXPECT_TRUE(runner.Record().Cancelled);
}

TEST_F(FileGuards, AnUnreadableSubfolderIsAnErrorThatAbandonsOnlyItself) {
    setup.IncludedSubfolders = {"bad", "good"};
    Source("bad/a.txt", "a");
    Source("good/b.txt", "b");
    const std::string bad = source + "bad/";
    // Only opening folders under source/bad/ fails, so the run reports one error and goes on with
    // good.
    SetFileFault([bad](FileCall call, const std::string& path) {
        return call == FileCall::OpenFolder && path.rfind(bad, 0) == 0 ? EIO : 0;
    });
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(BackedUp("good/b.txt"));
    EXPECT_FALSE(BackedUp("bad/a.txt"));
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    // The last message shown begins with "Error: ".
    EXPECT_EQ(host.Shown().back().text.rfind("Error: ", 0), 0u);
}

}  // namespace
}  // namespace tarnwell::test
