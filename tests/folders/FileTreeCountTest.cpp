/*
 * Exercises CountFilesInTree, the recursive count of files matching a pattern under a folder. The
 * count stops at a file limit and reports the stop through the limit argument, and it can also add
 * up file sizes or add to earlier totals. The tests show it never follows links or opens FIFOs,
 * passes over folders that refuse access, and stops at every level on any other failure, with an
 * error number. It also stays out of /proc, /sys and devtmpfs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <sstream>

#include "folders/FolderQueries.h"
#include "platform/EventPump.h"
#include "platform/FileSystems.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace tarnwell {
namespace {

using test::FileFaultScope;

// Outputs start at -7 so each check shows the call really wrote them; maxFiles is both the limit
// passed in and a result.
struct TreeResult {
    std::int32_t fileCount = -7;
    std::int16_t maxFiles = 0;
    double totalSize = -7;
    std::int32_t errNumber = -7;
};

// Runs one count with reset true, so totals start from zero, and gathers all four outputs.
TreeResult CountTree(const std::string& path, std::int16_t maxFiles = 0, bool wantSize = false,
                     const std::string& pattern = "*.*") {
    TreeResult result;
    result.maxFiles = maxFiles;
    CountFilesInTree(true, path, pattern, result.fileCount, result.maxFiles, wantSize,
                     result.totalSize, result.errNumber);
    return result;
}

// 250 files of 2 bytes: 50 at the top, 100 in each of two subfolder levels.
class LargeTree : public ::testing::Test {
  protected:
    // Files 0 to 49 go at the top, 50 to 149 in one/, and 150 to 249 in one/two/, all two bytes
    // each.
    void SetUp() override {
        for (int i = 0; i < 250; ++i) {
            const std::string folder = i < 50 ? "" : i < 150 ? "one/" : "one/two/";
            tree.WriteFile(folder + "f" + std::to_string(i) + ".dat", "xy");
        }
    }
    test::TempTree tree;
};

// With a limit of 100, counting stops at exactly 100 of the 250 files. maxFiles comes back as -2
// to say the limit was reached, and this is not an error.
TEST_F(LargeTree, StopsAtTheLimit) {
    const TreeResult result = CountTree(tree.Root(), 100);
    EXPECT_EQ(result.fileCount, 100);
    EXPECT_EQ(result.maxFiles, -2);
    EXPECT_EQ(result.errNumber, 0);
}

// With no limit (0), all 250 files are counted: 250 times 2 bytes gives 500. A limit of 300, above
// the real count, comes back unchanged.
TEST_F(LargeTree, CountsEverythingWithoutALimit) {
    const TreeResult result = CountTree(tree.Root(), 0, true);
    EXPECT_EQ(result.fileCount, 250);
    EXPECT_EQ(result.maxFiles, 0);
    EXPECT_EQ(result.totalSize, 500);
    EXPECT_EQ(result.errNumber, 0);
    EXPECT_EQ(CountTree(tree.Root(), 300).maxFiles, 300);
}

// one/two holds 100 files of 2 bytes. The second call, made with reset false, adds another 100 and
// 200 onto the first call's totals, giving 200 and 400.
TEST_F(LargeTree, ResetFalseAddsToTheRunningTotals) {
    TreeResult result = CountTree(tree.Path("one/two"), 0, true);
    CountFilesInTree(false, tree.Path("one/two"), "*.*", result.fileCount, result.maxFiles, true,
                     result.totalSize, result.errNumber);
    EXPECT_EQ(result.fileCount, 200);
    EXPECT_EQ(result.totalSize, 400);
}

// Links are counted as files but not followed. The ".." loop would recount the tree and "self"
// would never resolve, yet the count is just the file plus two links. The FIFO is neither opened
// nor counted, and this walk never runs the event pump.
TEST(CountFilesInTree, NeverFollowsLinksOrOpensFifos) {
    test::TempTree tree;
    tree.WriteFile("a/file.txt", "1");
    tree.MakeSymlink("a/loop", "..");
    tree.MakeSymlink("a/self", "self");
    ASSERT_EQ(mkfifo(tree.Path("a/fifo").c_str(), 0644), 0);
    int pumps = 0;
    SetEventPump([&] { ++pumps; });
    const TreeResult result = CountTree(tree.Root(), 0, false, "*.*");
    SetEventPump({});
    EXPECT_EQ(result.fileCount, 3);  // the file and both links
    EXPECT_EQ(result.errNumber, 0);
    EXPECT_EQ(pumps, 0);
    EXPECT_EQ(CountTree(tree.Root(), 0, false, "*.txt").fileCount, 1);
}

// b/locked is closed to others, so the unprivileged child gets EACCES there. That folder is passed
// over with no error, and the other three files are still counted.
TEST(CountFilesInTree, PassesOverAFolderThatRefusesAccess) {
    test::TempTree tree;
    tree.WriteFile("a/1.txt", "1");
    tree.WriteFile("b/locked/2.txt", "2");
    tree.WriteFile("b/3.txt", "3");
    tree.WriteFile("c/4.txt", "4");
    for (const char* folder : {"", "a", "b", "c"}) test::OpenToOthers(tree.Path(folder));
    ASSERT_EQ(chmod(tree.Path("b/locked").c_str(), 0700), 0);

    // The unprivileged child meets a real EACCES at b/locked.
    const std::string result = test::RunUnprivileged([&] {
        const TreeResult r = CountTree(tree.Root());
        std::ostringstream text;
        text << r.fileCount << " " << r.errNumber;
        return text.str();
    });
    EXPECT_EQ(result, "3 0");
}

// Any failure other than a refused access ends the whole count and is returned as kErrorOtherBase
// plus the errno. Here that gives 2: top.txt and the first branch's own file.txt.
TEST(CountFilesInTree, AnyOtherFailureStopsEveryLevel) {
    test::TempTree tree;
    tree.WriteFile("top.txt", "1");
    for (const char* branch : {"p", "q"}) {
        tree.WriteFile(std::string(branch) + "/file.txt", "2");
        tree.WriteFile(std::string(branch) + "/deep/file.txt", "3");
    }
    // The first folder two levels down fails: whichever branch comes first,
    // its own file is counted and nothing after the failure is.
    bool failed = false;
    FileFaultScope fault([&](FileCall call, const std::string& path) {
        // Only the first folder opened under a /deep/ path fails. Returning 0 lets every other
        // call go through.
        if (call != FileCall::OpenFolder || failed || path.find("/deep/") == std::string::npos)
            return 0;
        failed = true;
        return EIO;
    });
    const TreeResult result = CountTree(tree.Root());
    EXPECT_EQ(result.fileCount, 2);
    EXPECT_EQ(result.errNumber, kErrorOtherBase + EIO);

    // A missing root counts nothing and reports kErrorPathNotFound.
    const TreeResult missing = CountTree(tree.Path("missing"));
    EXPECT_EQ(missing.fileCount, 0);
    EXPECT_EQ(missing.errNumber, kErrorPathNotFound);
}

// Both /proc and "/sys/" give zero files and no error, with or without the trailing slash.
TEST(CountFilesInTree, DoesNotEnterVirtualFileSystems) {
    for (const char* path : {"/proc", "/sys/"}) {
        const TreeResult result = CountTree(path);
        EXPECT_EQ(result.fileCount, 0) << path;
        EXPECT_EQ(result.errNumber, 0) << path;
    }
}

TEST(CountFilesInTree, DoesNotEnterDevtmpfs) {
    struct stat status {};
    ASSERT_EQ(stat("/dev", &status), 0);
    // The rule is about the devtmpfs file-system type, so the test only means something where /dev
    // really has that type.
    if (FileSystemTypeOfDevice(status.st_dev) != "devtmpfs")
        GTEST_SKIP() << "/dev is not devtmpfs here";
    const TreeResult result = CountTree("/dev/");
    EXPECT_EQ(result.fileCount, 0);
    EXPECT_EQ(result.errNumber, 0);
}

}  // namespace
}  // namespace tarnwell
