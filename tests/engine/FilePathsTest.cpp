/*
 * Checks the path helpers against fixed texts and the attribute helpers against files in a
 * temporary tree. FileNameOfPath and FolderOfPath split at the last "/" and lowercase on request,
 * ShortenPathForDisplay is traced through a table of path, width and expected text, and
 * DriveOfPath is checked against the mount holding a temporary folder. The attribute test runs its
 * calls in order, because each check depends on the mode the call before it left on the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/FileAttributes.h"
#include "engine/FilePaths.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

TEST(FilePaths, SplitsAtTheLastSeparator) {
    EXPECT_EQ(FileNameOfPath("/data/Photos/ÉTÉ.JPG", false), "ÉTÉ.JPG");
    // Lowercasing reaches accented capitals as well, so "ÉTÉ" becomes "été".
    EXPECT_EQ(FileNameOfPath("/data/Photos/ÉTÉ.JPG", true), "été.jpg");
    EXPECT_EQ(FileNameOfPath("/data/", false), "");
    // A text with no "/" gives an empty name and an empty folder, not the whole text.
    EXPECT_EQ(FileNameOfPath("no-separator", false), "");
    // The folder keeps its closing separator.
    EXPECT_EQ(FolderOfPath("/data/Photos/a.jpg", false), "/data/Photos/");
    EXPECT_EQ(FolderOfPath("/Data/Photos/a.jpg", true), "/data/photos/");
    EXPECT_EQ(FolderOfPath("no-separator", true), "");
}

TEST(FilePaths, TrimTrailingRemovesOnlyTheGivenCharacters) {
    EXPECT_EQ(TrimTrailing("/a/b///", "/"), "/a/b");
    EXPECT_EQ(TrimTrailing("name. . ", ". "), "name");
    // A text made only of trimmed characters comes back empty.
    EXPECT_EQ(TrimTrailing("///", "/"), "");
    EXPECT_EQ(TrimTrailing("abc", "/"), "abc");
}

TEST(FilePaths, ShortenPathForDisplay) {
    const struct {
        std::string path;
        int width;
        std::string expected;
    } cases[] = {
        {"/a/b/c.txt", 9, "/a/b/c.txt"},
        {"/abcdefg", 10, "/abcdefg"},
        {"/home/user/documents/report.txt", 100, "/home/user/documents/report.txt"},
        {"/home/user/documents/report.txt", 9, "/home/user/documents/report.txt"},
        {"/home/user/documents/report.txt", 16, "/...report.txt"},
        // A blank in the tail: it starts after the first one.
        {"/home/user/my documents/annual report.txt", 26, "/...report.txt"},
        {"/home/user/my documents/annual_report.txt", 26, "/...ts/annual_report.txt"},
        {"/data/rapport-été.txt", 12, "/...té.txt"},  // characters, not bytes
    };
    // A path that fits is kept whole, and so is any path at width 9, however long. Otherwise
    // "/..." is followed by the end of the path: at width 26, "ts/annual_report.txt" fits after
    // it. In the last case the width counts characters, so "/...té.txt" is 10 long even though é
    // takes two bytes.
    for (const auto& c : cases)
        EXPECT_EQ(ShortenPathForDisplay(c.path, c.width), c.expected) << c.path << " " << c.width;
}

TEST(FilePaths, DriveOfPathIsTheMountPoint) {
    EXPECT_EQ(DriveOfPath(""), "");
    // /proc is a mount of its own on Linux, so it is its own drive.
    EXPECT_EQ(DriveOfPath("/proc/self/status"), "/proc");
    test::TempTree tree;
    // Neither the file nor its folders exist, yet a drive must still be found for the path.
    const std::string drive = DriveOfPath(tree.Path("not/yet/there.txt"));
    ASSERT_FALSE(drive.empty());
    // The drive must start the tree's root and end at a folder boundary; "/" is tested bare
    // because adding a "/" would give "//".
    EXPECT_EQ(tree.Root().rfind(drive == "/" ? "/" : drive + "/", 0), 0u) << drive;
}

TEST(FileAttributes, ReadOnlyIsTheOwnerWriteBit) {
    test::TempTree tree;
    const std::string file = tree.WriteFile("file", "x");
    const std::string link = tree.MakeSymlink("link", "file");
    // 0444 clears the owner write bit, which is what IsReadOnly reads.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_TRUE(IsReadOnly(file));
    // The link is judged by its own mode, not by its target's mode.
    EXPECT_FALSE(IsReadOnly(link));
    EXPECT_TRUE(ClearReadOnly(link));
    EXPECT_TRUE(IsReadOnly(file));  // clearing a link does not reach its target
    EXPECT_TRUE(ClearReadOnlyAndHidden(file));
    EXPECT_FALSE(IsReadOnly(file));
    // The call sequence only checks that SetSystemAttribute reports success.
    EXPECT_FALSE(HasSystemAttribute(file));
    EXPECT_TRUE(SetSystemAttribute(file));
}

}  // namespace
}  // namespace tarnwell
