/*
 * Exercises the single-folder queries CountFilesInFolder, GetFileNamesInFolder, CountSubfolders
 * and FolderIsEmpty. Regular files and links count as files, and a link adds the length of its
 * text to the size. Subfolders and FIFOs are not counted, and a FIFO is never opened. Failures
 * come back as -1, with the system's text and a mapped error number, and the event pump runs once
 * for each folder entry.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "folders/FolderQueries.h"
#include "platform/EventPump.h"
#include "platform/FileStatus.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using test::FailCall;
using test::FileFaultScope;

// A folder with every kind of entry: files with and without extensions, links
// (to a folder, and to nothing), a subfolder and a FIFO that must never be
// opened or counted.
class FolderCounts : public ::testing::Test {
  protected:
    // The sizes are 3, 5, 7 and 11 bytes, and the link texts are 3 ("sub") and 7 ("nowhere")
    // bytes. The FIFO and the subfolder are the entries that must stay uncounted.
    void SetUp() override {
        tree.WriteFile("a.txt", "abc");
        tree.WriteFile("B.TNW", "12345");
        tree.WriteFile("c.tnw", "1234567");
        tree.WriteFile("noext", "12345678901");
        tree.WriteFile("sub/inner.txt", "x");
        tree.MakeSymlink("link-to-sub", "sub");
        tree.MakeSymlink("dangling", "nowhere");
        ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0644), 0);
        SetEventPump([this] { ++pumps; });
    }
    void TearDown() override { SetEventPump({}); }

    test::TempTree tree;
    int pumps = 0;
    std::string errDescription;
};

// Pattern matching ignores case, so "*.tnw" finds B.TNW and c.tnw: 5 plus 7 gives 12. A negative
// total asks for sizes. Otherwise "*.*" leaves the total as it came in, while "*.tnw" brings it
// back as 0. stopAtFirst ends the count at one match.
TEST_F(FolderCounts, CountsFilesAndLinksButNotFoldersOrFifos) {
    const struct {
        std::string pattern;
        bool stopAtFirst;
        double totalSizeIn;
        std::int32_t expected;
        double totalSizeOut;
    } cases[] = {
        // Every file without sizes: the caller's total is left as it was.
        {"*.*", false, 0, 6, 0},
        {"*.*", false, 42, 6, 42},
        // Sizes wanted: regular files plus the link texts (3 and 7 bytes).
        {"*.*", false, -1, 6, 3 + 5 + 7 + 11 + 3 + 7},
        {"*.tnw", false, -1, 2, 12},
        {"*.tnw", false, 42, 2, 0},
        {"*.tnw", true, 0, 1, 0},
        {"*.doc", false, -1, 0, 0},
    };
    for (const auto& c : cases) {
        double totalSize = c.totalSizeIn;
        EXPECT_EQ(
            CountFilesInFolder(tree.Root(), c.pattern, c.stopAtFirst, errDescription, totalSize),
            c.expected)
            << c.pattern;
        EXPECT_EQ(totalSize, c.totalSizeOut) << c.pattern << " " << c.totalSizeIn;
        EXPECT_EQ(errDescription, "");
    }
}

TEST_F(FolderCounts, LetsEventsRunOncePerEntry) {
    double totalSize = 0;
    CountFilesInFolder(tree.Root(), "*.*", false, errDescription, totalSize);
    // Eight entries are met: four files, the subfolder, two links and the FIFO. The pump runs once
    // for each, whether or not the entry matches.
    EXPECT_EQ(pumps, 8);
    pumps = 0;
    std::vector<std::string> names;
    GetFileNamesInFolder(tree.Root(), names, "*.tnw", errDescription, totalSize);
    EXPECT_EQ(pumps, 8);
}

// A missing folder gives -1, with the system's text in errDescription. CountSubfolders maps it to
// kErrorPathNotFound, and it does the same when the path is a file.
TEST_F(FolderCounts, MissingFolderGivesMinusOneWithTheSystemText) {
    double totalSize = -1;
    EXPECT_EQ(CountFilesInFolder(tree.Path("missing"), "*.*", false, errDescription, totalSize),
              -1);
    EXPECT_EQ(errDescription, "No such file or directory");

    int errNumber = 0;
    EXPECT_EQ(CountSubfolders(tree.Path("missing"), errDescription, errNumber), -1);
    EXPECT_EQ(errNumber, kErrorPathNotFound);
    EXPECT_EQ(CountSubfolders(tree.Path("a.txt"), errDescription, errNumber), -1);
    EXPECT_EQ(errNumber, kErrorPathNotFound);
}

// Only "sub" is counted; link-to-sub is not. Even named directly as the folder to read, with a
// trailing slash, the link is refused by both queries.
TEST_F(FolderCounts, ALinkToAFolderIsNotAFolder) {
    int errNumber = 0;
    EXPECT_EQ(CountSubfolders(tree.Root(), errDescription, errNumber), 1);
    // Named as the folder to read, a link is not followed either.
    EXPECT_EQ(CountSubfolders(tree.Path("link-to-sub/"), errDescription, errNumber), -1);
    EXPECT_EQ(errNumber, kErrorPathNotFound);
    double totalSize = 0;
    EXPECT_EQ(
        CountFilesInFolder(tree.Path("link-to-sub/"), "*.*", false, errDescription, totalSize), -1);
}

// EACCES and EPERM map to kErrorAccessDenied, ENOENT and ENOTDIR to kErrorPathNotFound, and
// anything else to kErrorOtherBase plus the errno. The description is always ErrorText of that
// errno.
TEST_F(FolderCounts, ErrorNumbersFollowTheFailure) {
    const struct {
        int error;
        int expected;
    } cases[] = {
        {EACCES, kErrorAccessDenied},  {EPERM, kErrorAccessDenied},  {ENOENT, kErrorPathNotFound},
        {ENOTDIR, kErrorPathNotFound}, {EIO, kErrorOtherBase + EIO},
    };
    for (const auto& c : cases) {
        FileFaultScope fault(FailCall(FileCall::OpenFolder, c.error));
        int errNumber = 0;
        EXPECT_EQ(CountSubfolders(tree.Root(), errDescription, errNumber), -1);
        EXPECT_EQ(errNumber, c.expected) << c.error;
        EXPECT_EQ(errDescription, ErrorText(c.error));
    }
}

// When reading the folder fails, the list keeps only what it held before the call, and no partial
// names are appended.
TEST_F(FolderCounts, AFailureWhileReadingAppendsNoNames) {
    std::vector<std::string> names = {"earlier"};
    double totalSize = -1;
    {
        FileFaultScope fault(FailCall(FileCall::ReadFolder, EIO));
        EXPECT_EQ(GetFileNamesInFolder(tree.Root(), names, "*.*", errDescription, totalSize), -1);
    }
    EXPECT_EQ(errDescription, ErrorText(EIO));
    EXPECT_EQ(names, std::vector<std::string>{"earlier"});
}

// Names are appended after what the list already holds, with the bytes as stored, so the Latin-1
// name is not altered. The sizes are 5, 7 and 1, giving 13. The new names are sorted because the
// folder's order is not fixed.
TEST_F(FolderCounts, NamesAreAppendedByteForByte) {
    const std::string latin1Name = "caf\xe9.tnw";  // not valid UTF-8
    tree.WriteFile(latin1Name, "1");
    std::vector<std::string> names = {"earlier"};
    double totalSize = -1;
    EXPECT_EQ(GetFileNamesInFolder(tree.Root(), names, "*.TNW", errDescription, totalSize), 3);
    EXPECT_EQ(totalSize, 13);
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"earlier", "B.TNW", "c.tnw", latin1Name}));

    // With a non-negative total and the "*.tnw" pattern, the total again comes back as 0.
    totalSize = 5;
    names.clear();
    GetFileNamesInFolder(tree.Root(), names, "*.tnw", errDescription, totalSize);
    EXPECT_EQ(totalSize, 0);
}

// A link, or a subfolder, makes a folder non-empty. A FIFO alone does not, and a missing folder
// counts as empty.
TEST(FolderIsEmpty, LooksForFilesThenSubfolders) {
    test::TempTree tree;
    tree.MakeFolder("empty");
    tree.MakeFolder("only-folder/inner");
    tree.MakeSymlink("only-link/link", "/");
    tree.MakeFolder("only-fifo");
    ASSERT_EQ(mkfifo(tree.Path("only-fifo/fifo").c_str(), 0644), 0);
    EXPECT_TRUE(FolderIsEmpty(tree.Path("empty")));
    EXPECT_FALSE(FolderIsEmpty(tree.Path("only-folder")));
    EXPECT_FALSE(FolderIsEmpty(tree.Path("only-link")));
    EXPECT_TRUE(FolderIsEmpty(tree.Path("only-fifo")));
    EXPECT_TRUE(FolderIsEmpty(tree.Path("missing")));
}

}  // namespace
}  // namespace tarnwell
