// A whole tree backed up and checked afterwards; the listing of a tree.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

#include "EngineFixture.h"
#include "platform/FileFaults.h"
#include "setup/ProgramText.h"

namespace tarnwell::test {
namespace {

// What a tree holds, entry by entry: kind, contents or link text, and time.
std::map<std::string, std::string> Describe(const std::string& root) {
    // Keys are each entry's path with the root cut off, so the root must end in a slash
    // ("docs/empty", not "/docs/empty"). The iterator does not follow links, so a link's target is
    // never listed under the link.
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().string();
        struct stat status {};
        // lstat describes a link itself rather than what it points to; its result is not checked.
        lstat(path.c_str(), &status);
        std::string description;
        if (S_ISLNK(status.st_mode)) {
            // Only the link text is read, so a dangling link is described like any other.
            description = "link " + std::filesystem::read_symlink(path).string();
        } else if (S_ISDIR(status.st_mode)) {
            description = "folder";
        } else {
            std::ifstream in(path, std::ios::binary);
            // Seconds and nanoseconds of the modification time go into the description, so two
            // trees compare equal only if every file's time was kept to the nanosecond; folder
            // times are not compared.
            description = "file " + std::string(std::istreambuf_iterator<char>(in), {}) + " " +
                          std::to_string(status.st_mtim.tv_sec) + "." +
                          std::to_string(status.st_mtim.tv_nsec);
        }
        entries[path.substr(root.size())] = description;
    }
    return entries;
}

class RoundTrip : public EngineTest {
  protected:
    // Clears the fault hook so that it cannot reach into the next test.
    void TearDown() override { SetFileFault({}); }
};

TEST_F(RoundTrip, ACheckAfterABackupOfAllFilesFindsNothingToDo) {
    // Files at the top of the source are backed up too, besides those in the listed subfolders.
    setup.IncludedSubfolders = {"docs", "odd"};
    setup.IncludeSubfolders = 1;
    Source("top.txt", "top");
    Source("docs/a.txt", "alpha");
    // The length is given because the literal would otherwise end at its first zero byte.
    Source("docs/deep/er/b.bin", std::string("\0\1\2", 3));
    // A non-zero sub-second part, so the nanosecond comparison in Describe actually checks it.
    tree.SetModified("src/docs/deep/er/b.bin", kFileTime, 123456789);
    tree.MakeSymlink("src/docs/link-to-a", "a.txt");
    tree.MakeSymlink("src/docs/dangling", "../nowhere");
    // Names with high bytes, spaces, an ampersand and quotes must reach the target unchanged.
    Source("odd/caf\xe9 \xff name.txt", "latin-1 name");
    Source("odd/with space & 'quotes'.txt", "q");
    tree.MakeFolder("src/docs/empty/");

    ASSERT_EQ(Run(OperationKind::BackupAllFiles), kRunDone);
    EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
    // Seven copies: top.txt, a.txt, b.bin, the two links and the two files in odd; links count as
    // files copied, and the empty folder adds nothing.
    EXPECT_EQ(runner.Record().FilesCopied, 7);

    std::map<std::string, std::string> sourceTree = Describe(source);
    sourceTree.erase("docs/empty");  // folders without files are not made
    EXPECT_EQ(Describe(target), sourceTree);

    // With everything copied, a check and then a backup of modified files must both find no work.
    ASSERT_EQ(Run(OperationKind::CheckBackupState), kRunDone);
    EXPECT_EQ(runner.Record().NewFiles, 0);
    EXPECT_EQ(runner.Record().ModifiedFiles, 0);
    EXPECT_TRUE(TextHas("All files backed up.")) << Text();

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().FilesCopied, 0);
}

TEST_F(RoundTrip, ATreeOverAHundredLevelsDeepIsBackedUpWhole) {
    setup.IncludedSubfolders = {"d"};
    setup.IncludeSubfolders = 1;
    std::string folder = "d/";
    // Files sit at depths 10, 20, …, 100 and 98 to 104: 10 + 7, less 100 counted twice, gives the
    // 16 copies expected below.
    for (int depth = 1; depth <= 104; ++depth, folder += "d/") {
        if (depth % 10 == 0 || depth > 97) Source(folder + "f" + std::to_string(depth), "x");
    }
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
    EXPECT_EQ(runner.Record().FilesCopied, 16);
    EXPECT_EQ(Describe(target), Describe(source));

    // The loop leaves 105 "d/" levels in folder; 202 characters keep 101 of them, an existing
    // folder deep in the tree, so the check must reach that far to find the one new file.
    Source(folder.substr(0, 2 * 101) + "late", "y");
    ASSERT_EQ(Run(OperationKind::CheckBackupState), kRunDone);
    EXPECT_EQ(runner.Record().NewFiles, 1);
    EXPECT_EQ(runner.Record().ModifiedFiles, 0);
}

TEST_F(RoundTrip, AFileThatTurnsUpJustBeforeItsCopyIsReplaced) {
    Source("a.txt", "new");
    const std::string backup = target + "a.txt";
    int links = 0;
    // Returning 0 lets every call go ahead; the hook only writes a file at the backup's place,
    // once, just before the first link into it.
    SetFileFault([&](FileCall call, const std::string& path) {
        if (call == FileCall::LinkIn && path == backup && ++links == 1)
            tree.WriteFile("tgt/a.txt", "written meanwhile");
        return 0;
    });
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
    EXPECT_EQ(runner.Record().FilesCopied, 1);
    EXPECT_EQ(BackupOf("a.txt"), "new");
    // One entry: the copy replaced the file that turned up, and no temporary remains beside it.
    EXPECT_EQ(Describe(target).size(), 1u);  // no temporary left
}

TEST_F(RoundTrip, ATargetFolderThatIsALinkIsNeverWrittenThrough) {
    // The link in the place of the files' own folder, and of a folder above.
    setup.IncludedSubfolders = {"deep", "docs"};
    setup.IncludeSubfolders = 1;
    Source("docs/a.txt", "new");
    Source("deep/sub/b.txt", "new");
    Source("deep/more/c.txt", "new");
    tree.WriteFile("elsewhere/a.txt", "outside the target");
    tree.WriteFile("elsewhere/sub/b.txt", "outside the target");
    // docs is replaced by a link itself, while for deep/sub and deep/more the link is the folder
    // above; elsewhere/sub exists but elsewhere/more does not, so nothing may be made through the
    // link.
    tree.MakeSymlink("tgt/docs", "../elsewhere");
    tree.MakeSymlink("tgt/deep", "../elsewhere");

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(tree.ReadFile("elsewhere/a.txt"), "outside the target");
    EXPECT_EQ(tree.ReadFile("elsewhere/sub/b.txt"), "outside the target");
    EXPECT_FALSE(std::filesystem::exists(tree.Path("elsewhere/more")));
    EXPECT_EQ(runner.Record().FilesCopied, 0);
    // One error for each of the three source folders, each reported with the target path and "Not
    // a directory".
    EXPECT_EQ(runner.Record().ErrorCount, 3);
    for (const char* folder : {"docs/", "deep/sub/", "deep/more/"})
        EXPECT_TRUE(TextHas(GetText(165) + target + folder +
                            " (on the target: the folder could not be made: Not a directory)\r\n"))
            << Text();
    EXPECT_EQ(host.Shown().back().title, GetText(167));
}

TEST_F(RoundTrip, ListingCountsEveryFolderFileAndByte) {
    setup.IncludedSubfolders = {"a", "b"};
    setup.IncludeSubfolders = 1;
    setup.ReportFile = tree.Path("report.txt");
    Source("top.txt", "12345");
    Source("a/one.txt", "1");
    Source("a/sub/two.txt", "22");
    tree.MakeFolder("src/b/");

    ASSERT_EQ(Run(OperationKind::ListFolders), kRunDone);
    const RunRecord& record = runner.Record();
    // Four folders: the source root, a, a/sub and b. Three files, and 5 + 1 + 2 = 8 bytes, which
    // the listing keeps in BytesCopied.
    EXPECT_EQ(record.FoldersCounted, 4);
    EXPECT_EQ(record.FilesCounted, 3);
    EXPECT_EQ(record.BytesCopied, 8);
    EXPECT_TRUE(TextHas("    0 files in {source folder}b/\r\n")) << Text();
    EXPECT_TRUE(TextHas("Number of folders: 4"));
    // A listing writes no report file even though ReportFile is set, and copies nothing.
    EXPECT_EQ(view.caption, "List included subfolders (no output to file)");
    EXPECT_FALSE(std::filesystem::exists(setup.ReportFile));
    EXPECT_FALSE(BackedUp("top.txt"));
}

TEST_F(RoundTrip, ListingShowsACountingNoticeForLargeFoldersAndRemovesIt) {
    setup.IncludedSubfolders = {"many"};
    for (int i = 0; i < 400; ++i) tree.WriteFile("src/many/" + std::to_string(i), "");
    ASSERT_EQ(Run(OperationKind::ListFolders), kRunDone);
    // The counting notice must have been appended while the 400 files were counted, yet be absent
    // from the final text.
    const auto shown = std::find(view.events.begin(), view.events.end(), "append " + GetText(60));
    EXPECT_NE(shown, view.events.end());
    EXPECT_FALSE(TextHas(GetText(60)));
    EXPECT_TRUE(TextHas("  400 files in "));
}

TEST_F(RoundTrip, ListingShowsAFolderThatRefusesAccess) {
    setup.IncludedSubfolders = {"locked", "open"};
    Source("locked/secret.txt", "s");
    Source("open/o.txt", "o");
    const std::string locked = source + "locked/";
    SetFileFault([locked](FileCall call, const std::string& path) {
        // Every folder under locked/ refuses to open; all other calls go ahead.
        return call == FileCall::OpenFolder && path.rfind(locked, 0) == 0 ? EACCES : 0;
    });
    ASSERT_EQ(Run(OperationKind::ListFolders), kRunDone);
    // The refused folder is listed with "?" instead of a count, and it is counted neither as files
    // nor as an error, nor shown in a message.
    EXPECT_TRUE(TextHas("    ? files  in {source folder}locked/\r\n")) << Text();
    EXPECT_EQ(runner.Record().FilesCounted, 1);
    EXPECT_EQ(runner.Record().ErrorCount, 0);
    EXPECT_TRUE(host.Shown().empty());
}

TEST_F(RoundTrip, PausesAfterTheFirstFolderWithCopies) {
    setup.IncludedSubfolders = {"a", "b"};
    setup.PauseAfterFirstCopy = 1;
    Source("a/1.txt", "1");
    Source("b/2.txt", "2");
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    // One hold only: the run pauses after folder a, its first folder with copies, and not again
    // after b.
    EXPECT_EQ(view.pauseHolds, 1);
    EXPECT_TRUE(runner.Record().PausedOnce);
    EXPECT_EQ(host.Shown().back().text.rfind("Source disk or folder: " + source, 0), 0u);

    // An unattended run never pauses, so the count stays at 1 although a/3.txt is copied.
    runner.unattendedRun = true;
    Source("a/3.txt", "3");
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(view.pauseHolds, 1);
}

}  // namespace
}  // namespace tarnwell::test
