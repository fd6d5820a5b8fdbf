// Folders held along a chain within a descriptor budget: given back nearest
// the root first, opened again name by name, and found out when replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "platform/FileStatus.h"
#include "platform/FolderHandle.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

namespace fs = std::filesystem;

struct ReopenCase {
    const char* name;
    std::function<void(test::TempTree&)> change;  // what happens to "a/b" meanwhile
    int error;                                    // of opening "a/b/c" again
};

class FolderReopening : public ::testing::TestWithParam<ReopenCase> {};

TEST_P(FolderReopening, FindsTheSameFolderOrSaysWhy) {
    test::TempTree tree;
    tree.WriteFile("a/b/c/file", "x");
    tree.WriteFile("elsewhere/c/file", "not the tree's");
    const std::string root = tree.Path(""), a = tree.Path("a/"), b = tree.Path("a/b/"),
                      c = tree.Path("a/b/c/"), d = tree.Path("a/b/c/d/");
    tree.MakeFolder("a/b/c/d");

    // Room for the root and two more: opening "d" gives back "a", then "b".
    DescriptorBudget budget(3);
    FolderHandle top, first, second, third, fourth;
    ASSERT_EQ(top.Open(root, false, &budget), 0);
    ASSERT_EQ(first.OpenIn(top, "a", a), 0);
    ASSERT_EQ(second.OpenIn(first, "b", b), 0);
    ASSERT_EQ(third.OpenIn(second, "c", c, true), 0);
    EXPECT_EQ(budget.Open(), 3);
    ASSERT_EQ(fourth.OpenIn(third, "d", d), 0);
    EXPECT_EQ(budget.Open(), 3);
    fourth.Close();
    third.Close();
    EXPECT_EQ(budget.Open(), 1);  // only the root still holds one

    GetParam().change(tree);
    // Opening "c" again within "b" first opens "a" and "b" again.
    const int error = third.OpenIn(second, "c", c);
    EXPECT_EQ(error, GetParam().error) << FolderErrorText(error);
    if (error == 0) {
        EXPECT_EQ(ReadFileInfoAt(third.Descriptor(), "file").kind, FileKind::Regular);
    } else {
        EXPECT_EQ(second.Descriptor(), -1);
    }
    EXPECT_LE(budget.Open(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderReopening,
    ::testing::Values(
        ReopenCase{"Unchanged", [](test::TempTree&) {}, 0},
        ReopenCase{"ReplacedByALink",
                   [](test::TempTree& tree) {
                       fs::rename(tree.Path("a/b"), tree.Path("a/moved"));
                       fs::create_directory_symlink(tree.Path("elsewhere"), tree.Path("a/b"));
                   },
                   kFolderReplaced},
        ReopenCase{"ReplacedByAnotherFolder",
                   [](test::TempTree& tree) {
                       fs::rename(tree.Path("a/b"), tree.Path("a/moved"));
                       fs::rename(tree.Path("elsewhere"), tree.Path("a/b"));
                   },
                   kFolderReplaced},
        ReopenCase{"AFolderAboveReplacedByALink",
                   [](test::TempTree& tree) {
                       fs::rename(tree.Path("a"), tree.Path("moved"));
                       fs::create_directory_symlink(tree.Path("moved"), tree.Path("a"));
                   },
                   kFolderReplaced},
        ReopenCase{"Removed",
                   [](test::TempTree& tree) { fs::rename(tree.Path("a/b"), tree.Path("moved")); },
                   ENOENT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FolderHandle, ALinkInAFoldersPlaceIsNeverOpened) {
    test::TempTree tree;
    tree.MakeFolder("real");
    tree.MakeSymlink("link", "real");
    const std::string root = tree.Path(""), link = tree.Path("link/");
    FolderHandle top, below;
    ASSERT_EQ(top.Open(root), 0);
    for (bool readable : {false, true}) {
        EXPECT_EQ(below.OpenIn(top, "link", link, readable), ENOTDIR);
        EXPECT_FALSE(below.IsOpen());
    }
}

}  // namespace
}  // namespace tarnwell
