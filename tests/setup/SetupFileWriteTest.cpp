/*
 * Tests how a Setup is written back to disk. It covers FormatSetupNumber for the number lines, the
 * exact text SaveSetupToFile writes, a full round trip through LoadOperationFile, replacing an
 * existing file, and refusals. After each save, FolderEntries shows that nothing extra is left
 * beside the file. The last test saves in a forked child under a file-size limit, so a write fails
 * partway without limiting the test process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "RecordingLoadHost.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "support/TempTree.h"

namespace tarnwell::test {
namespace {

// A number is written as its sign (or a space when it is not negative), then its digits and a
// trailing space; -32768 is the smallest 16-bit value.
TEST(FormatSetupNumberTest, SignOrSpaceDigitsSpace) {
    EXPECT_EQ(FormatSetupNumber(0), " 0 ");
    EXPECT_EQ(FormatSetupNumber(1), " 1 ");
    EXPECT_EQ(FormatSetupNumber(-1), "-1 ");
    EXPECT_EQ(FormatSetupNumber(12), " 12 ");
    EXPECT_EQ(FormatSetupNumber(-32768), "-32768 ");
}

// With only the folders set, every other line holds its default, PercentIndex 4 among them, across
// 17 lines that each end in CR LF.
TEST(SaveSetupToFileTest, PlainSetupIsSeventeenLines) {
    TempTree tree;
    tarnwell::Setup setup;
    setup.SourceFolder = "/data/Data/";
    setup.TargetFolder = "/media/bak/Bak/";

    const std::string path = tree.Path("plain.tnw");
    ASSERT_TRUE(SaveSetupToFile(path, setup));
    EXPECT_EQ(tree.ReadFile("plain.tnw"),
              "/data/Data/\r\n"
              "/media/bak/Bak/\r\n"
              " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
              " 4 \r\n"  // 50%
              " 0 \r\n 0 \r\n 0 \r\n 0 \r\n"
              "\r\n"     // excluded file paths
              "\r\n"     // report file
              " 0 \r\n"  // no included subfolders
              "\r\n");   // no extension
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(FolderEntries(tree.Root()), std::vector<std::string>{"plain.tnw"});
}

TEST(SaveSetupToFileTest, FullSetupReadsBackUnchanged) {
    TempTree tree;
    tarnwell::Setup saved;
    // Commas in the folder and subfolder names check that no line is split at commas.
    saved.SourceFolder = tree.MakeFolder("Source, with comma") + "/";
    saved.TargetFolder = tree.MakeFolder("Backup") + "/";
    tree.MakeFolder("Source, with comma/Mail");
    tree.MakeFolder("Source, with comma/Photos, 2020/Summer");
    saved.SuppressDetailedReports = 1;
    saved.WarnIfEarlier = 1;
    saved.ExcludeFilesInSourceFolder = 1;
    saved.IncludeSubfolders = 1;
    saved.PercentIndex = -1;
    saved.ModifiedSinceIndex = 4;
    saved.PauseAfterFirstDelete = 1;
    saved.DisableOutputToFile = 1;
    saved.ExcludedFilepaths = "cache, tmp,\xE9t\xE9";  // bytes kept as they are
    saved.ReportFile = "/home/u/report, daily.txt";
    saved.IncludedSubfolders = {"Photos, 2020", "Mail"};
    saved.FileExtension = "do?";

    const std::string path = tree.Path("full.tnw");
    ASSERT_TRUE(SaveSetupToFile(path, saved));

    tarnwell::Setup loaded;
    RecordingLoadHost host;
    const SetupLoadResult result = LoadOperationFile(path, loaded, host);
    EXPECT_EQ(result.code, kSetupLoaded);
    EXPECT_TRUE(result.includedSubfolderHasSubfolders);
    // Comparing the formatted text checks every field, and the fields named below give clearer
    // failures.
    EXPECT_EQ(FormatSetupFile(loaded), FormatSetupFile(saved));
    EXPECT_EQ(loaded.SourceFolder, saved.SourceFolder);
    EXPECT_EQ(loaded.IncludedSubfolders, saved.IncludedSubfolders);
    EXPECT_EQ(loaded.ExcludedFilepaths, saved.ExcludedFilepaths);
    EXPECT_EQ(loaded.DisableOutputToFile, 1);
    EXPECT_EQ(loaded.PercentIndex, -1);
    // A load whose folders all exist asks no question and shows no message.
    EXPECT_TRUE(host.interaction.shown.empty());
    EXPECT_TRUE(host.targetQuestions.empty());
}

TEST(SaveSetupToFileTest, ReplacesAnExistingFileKeepingItsPermissions) {
    TempTree tree;
    // The old content is longer than the new, so any leftover bytes would show in the comparison
    // below.
    const std::string path = tree.WriteFile("old.tnw", "an older and much longer setup file\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);

    tarnwell::Setup setup;
    setup.FileExtension = "txt";
    ASSERT_TRUE(SaveSetupToFile(path, setup));
    EXPECT_EQ(tree.ReadFile("old.tnw"), FormatSetupFile(setup));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mode set before the save must survive it.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(tree.Root()), std::vector<std::string>{"old.tnw"});
}

TEST(SaveSetupToFileTest, FailsWhereNoFileCanBeWritten) {
    TempTree tree;
    tarnwell::Setup setup;
    // A missing parent folder and a path that names a folder both fail, and neither leaves
    // anything behind.
    EXPECT_FALSE(SaveSetupToFile(tree.Path("missing/x.tnw"), setup));
    tree.MakeFolder("a folder");
    EXPECT_FALSE(SaveSetupToFile(tree.Path("a folder"), setup));
    EXPECT_EQ(FolderEntries(tree.Root()), std::vector<std::string>{"a folder"});
    EXPECT_TRUE(FolderEntries(tree.Path("a folder")).empty());
}

// A write that fails halfway (here: the file-size limit, which refuses
// writes even to root) leaves the previous file whole and no leftovers.
TEST(SaveSetupToFileTest, FailedWriteKeepsThePreviousFile) {
    TempTree tree;
    const std::string good = "a good setup file\r\n";
    const std::string path = tree.WriteFile("keep.tnw", good);
    tarnwell::Setup setup;
    setup.SourceFolder = std::string(400, 's');

    // The limit is set in a child process, so the test process can keep writing freely.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is less than the 400-byte source line alone, so the write must fail partway.
        const rlimit limit{64, 64};
        // Exit code 2 marks a limit that could not be set, and 1 a save that reported success.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        _exit(SaveSetupToFile(path, setup) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report failure";
    EXPECT_EQ(tree.ReadFile("keep.tnw"), good);
    // No temporary file remains beside the kept one.
    EXPECT_EQ(FolderEntries(tree.Root()), std::vector<std::string>{"keep.tnw"});
}

}  // namespace
}  // namespace tarnwell::test
