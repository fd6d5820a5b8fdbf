// Reading a folder straight from the kernel, and holding folders open.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>

#include "platform/FileFolderListing.h"
#include "platform/FolderHandle.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

// 3000 long names force Next to refill from the kernel many times. emplace fails on a repeat, so
// each name must come once, and "." and ".." must be left out for seen to equal expected.
TEST(FolderListing, ReadsEveryEntryOnceWithItsKindAcrossManyReads) {
    test::TempTree tree;
    std::map<std::string, FileKind> expected;
    // Far more names than one read of the kernel's entries holds.
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "a-rather-long-file-name-" + std::to_string(i);
        tree.WriteFile("f/" + name, "");
        expected[name] = FileKind::Regular;
    }
    tree.MakeSymlink("f/link", "nowhere");
    tree.MakeFolder("f/sub");
    ASSERT_EQ(mkfifo(tree.Path("f/fifo").c_str(), 0644), 0);
    // The dangling link is reported as a link and the pipe as Other, so the kind comes from the
    // entry itself and not from a target.
    expected["link"] = FileKind::Symlink;
    expected["sub"] = FileKind::Folder;
    expected["fifo"] = FileKind::Other;

    FolderListing listing;
    ASSERT_EQ(listing.Open(tree.Path("f/")), 0);
    std::map<std::string, FileKind> seen;
    FolderEntry entry;
    while (listing.Next(entry)) {
        EXPECT_TRUE(seen.emplace(entry.name, entry.kind).second) << entry.name;
    }
    // An error of 0 at the end means the listing finished rather than failed.
    EXPECT_EQ(listing.Error(), 0);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(listing.Next(entry));  // stays at the end

    // InfoOf looks a name up within the open folder without following a link. After Close the
    // descriptor is -1 and lookups fail with EBADF.
    EXPECT_EQ(listing.InfoOf("link").kind, FileKind::Symlink);
    EXPECT_EQ(listing.InfoOf("missing").error, ENOENT);
    listing.Close();
    EXPECT_EQ(listing.Descriptor(), -1);
    EXPECT_EQ(listing.InfoOf("link").error, EBADF);
}

TEST(FolderOpening, ALinkInTheFoldersPlaceIsRefused) {
    test::TempTree tree;
    tree.MakeFolder("real");
    tree.MakeSymlink("link", "real");
    tree.WriteFile("file", "");

    FolderListing listing;
    // A link is refused with ENOTDIR even with a trailing slash, which would otherwise make path
    // resolution follow it.
    EXPECT_EQ(listing.Open(tree.Path("link")), ENOTDIR);
    EXPECT_EQ(listing.Open(tree.Path("link/")), ENOTDIR);
    EXPECT_EQ(listing.Open(tree.Path("missing")), ENOENT);

    FolderHandle handle;
    EXPECT_EQ(handle.Open(tree.Path("link/")), ENOTDIR);
    EXPECT_FALSE(handle.IsOpen());
    EXPECT_EQ(handle.Open(tree.Path("file")), ENOTDIR);
    EXPECT_EQ(handle.Open(tree.Path("missing/")), ENOENT);
    ASSERT_EQ(handle.Open(tree.Path("real/")), 0);
    EXPECT_TRUE(handle.IsOpen());
    // Reading ".." through the descriptor shows that the handle holds a real folder.
    EXPECT_EQ(ReadFileInfoAt(handle.Descriptor(), "..").kind, FileKind::Folder);
    handle.Close();
    EXPECT_EQ(handle.Descriptor(), -1);
}

}  // namespace
}  // namespace tarnwell
