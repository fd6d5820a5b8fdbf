/*
 * Tests the folder checks a run makes before it starts. IsRecycleBinPath works on path texts,
 * given a mount point and the home trash folder. SourceFolderRefusal and TargetFolderRefusal
 * compare two field texts and return numeric refusals. CheckRunFolders uses a real tree with
 * symlinks and bind mounts, so nesting is decided on the folders themselves, and folders that do
 * not exist fall back to their text. FolderRuleText turns a break into the message that names the
 * folder concerned.
 */
#include <gtest/gtest.h>

#include "engine/FolderRules.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedMount.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

// Windows bin names and .Trash or .Trash-<digits> count only directly below the mount point. The
// home trash given as the third argument is refused together with everything inside it.
TEST(IsRecycleBinPath, RefusesBinsAtTheFirstLevelBelowTheMountPoint) {
    const struct {
        const char* path;
        bool refused;
    } cases[] = {
        {"/media/usb/$Recycle.Bin/", true},
        {"/media/usb/RECYCLER/S-1-5-21/", true},
        {"/media/usb/Recycled/", true},
        {"/media/usb/RECYCLERS/", true},  // a prefix of the first level, as on Windows
        {"/media/usb/data/RECYCLED/", false},
        {"/media/usb/.Trash/", true},
        {"/media/usb/.Trash-1000/files/", true},
        {"/media/usb/.Trash-abc/", false},
        {"/media/usb/.Trashy/", false},
        {"/media/usb/data/.Trash-1000/", false},
        {"/media/usb/", false},
        {"/media/usbx/RECYCLER/", false},  // not below this mount point
        {"/home/ann/.local/share/Trash/", true},
        {"/home/ann/.local/share/Trash/files/old/", true},
        {"/home/ann/.local/share/Trashcan/", false},
        {"/home/ann/.local/share/", false},
    };
    for (const auto& c : cases) {
        // Each case gets the mount that holds its path: /media/usb for the removable paths, "/"
        // for the rest.
        const std::string_view mount =
            std::string_view(c.path).starts_with("/media/") ? "/media/usb" : "/";
        EXPECT_EQ(IsRecycleBinPath(c.path, mount, "/home/ann/.local/share/Trash/"), c.refused)
            << c.path;
    }
}

TEST(IsRecycleBinPath, TheRootMountCountsItsOwnFirstLevel) {
    // With "/" as the mount, the first level is directly below the root.
    EXPECT_TRUE(IsRecycleBinPath("/.Trash-0/", "/", ""));
    EXPECT_FALSE(IsRecycleBinPath("/home/", "/", ""));
    // An empty mount point refuses nothing.
    EXPECT_FALSE(IsRecycleBinPath("/home/RECYCLER/", "", ""));
}

// Codes 25 and 28 both mean the source lies inside the target: 25 is reported for the source field
// and 28 for the target field. A target inside the source gives 0. An empty other field refuses
// nothing.
TEST(FolderRefusals, SameFolderAndOneInsideTheOther) {
    const struct {
        const char* path;
        const char* other;
        int source, target;
    } cases[] = {
        // path chosen, the other field, refusal as source, refusal as target
        {"/data/", "/data/", 24, 27},
        {"/data/sub/", "/data/", 25, 0},
        {"/", "/data/", 0, 28},
        {"/data/", "/data/sub/", 0, 28},
        {"/database/", "/data/", 0, 0},
        {"/Data/", "/data/", 0, 0},  // exact comparison: names differ in case
        {"/data/", "", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SourceFolderRefusal(c.path, c.other), c.source) << c.path << " " << c.other;
        EXPECT_EQ(TargetFolderRefusal(c.path, c.other), c.target) << c.path << " " << c.other;
    }
}

// Folders of a real tree, some reached through links: nesting is decided on
// the folders themselves, not on the path texts.
class RunFolderRules : public ::testing::Test {
  protected:
    // "via" leads to outer and "srclink" to outer/src, so the same folders can be reached by
    // different texts.
    RunFolderRules() {
        tree.WriteFile("outer/src/a.txt", "a");
        tree.MakeFolder("elsewhere");
        tree.MakeSymlink("via", tree.Path("outer"));
        tree.MakeSymlink("srclink", tree.Path("outer/src"));
    }
    test::TempTree tree;
};

// Paths through links are resolved, so they match or nest like the folders they reach. A listing
// (withTarget false) skips every target rule but still needs a full source path. A relative source
// is reported before anything about the target.
TEST_F(RunFolderRules, SourceNeitherTheTargetNorInsideIt) {
    using enum FolderRuleBreak;
    const struct {
        std::string source, target;
        bool withTarget;
        FolderRuleBreak broken;
    } cases[] = {
        {tree.Path("outer/src/"), tree.Path("outer/src/"), true, SameFolder},
        {tree.Path("srclink/"), tree.Path("outer/src/"), true, SameFolder},
        {tree.Path("outer/src/"), tree.Path("outer/"), true, SourceInsideTarget},
        {tree.Path("via/src/"), tree.Path("outer/"), true, SourceInsideTarget},
        {tree.Path("outer/src/"), tree.Path("via/"), true, SourceInsideTarget},
        {tree.Path("outer/src/"), tree.Root(), true, SourceInsideTarget},
        {tree.Path("outer/"), tree.Path("outer/src/"), true, None},  // target inside source
        {tree.Path("outer/src/"), tree.Path("elsewhere/"), true, None},
        {tree.Path("outer/src/"), tree.Path("outer/"), false, None},  // a listing
        {tree.Path("outer/src/"), "", true, None},
        {"", tree.Path("outer/"), true, None},
        // Folders that are not there are compared by their path text.
        {tree.Path("gone/sub/"), tree.Path("gone/"), true, SourceInsideTarget},
        {tree.Path("gone/"), tree.Path("gone/"), true, SameFolder},
        {"outer/src/", tree.Path("elsewhere/"), true, SourceNotFullPath},
        {tree.Path("outer/src/"), "elsewhere/", true, TargetNotFullPath},
        {tree.Path("outer/src/"), "elsewhere/", false, None},
        {"outer/src/", "", false, SourceNotFullPath},
    };
    // The message shows the pair and the flag, so a failing case can be found in the table.
    for (const auto& c : cases) {
        EXPECT_EQ(CheckRunFolders(c.source, c.target, c.withTarget), c.broken)
            << c.source << " -> " << c.target << " with target " << c.withTarget;
    }
}

TEST_F(RunFolderRules, TrashIsRefusedOnEitherSide) {
    // Trash takes its place from XDG_DATA_HOME, so pointing that at data makes data/Trash the home
    // trash for these checks.
    const std::string trash = tree.MakeFolder("data/Trash");
    test::ScopedEnvironment dataHome("XDG_DATA_HOME", tree.Path("data"));
    // A source inside the trash is refused, as is a target that is the trash itself.
    EXPECT_EQ(CheckRunFolders(trash + "/files/", tree.Path("elsewhere/"), true),
              FolderRuleBreak::RecycleBin);
    EXPECT_EQ(CheckRunFolders(tree.Path("outer/src/"), trash + "/", true),
              FolderRuleBreak::RecycleBin);
    EXPECT_EQ(CheckRunFolders(tree.Path("outer/src/"), tree.Path("elsewhere/"), true),
              FolderRuleBreak::None);
}

TEST_F(RunFolderRules, BindMountsCount) {
    tree.MakeFolder("bound");
    tree.MakeFolder("outer/deep/src");
    tree.MakeFolder("deep-bound");
    const test::ScopedMount bind = test::ScopedMount::Bind(tree.Path("outer"), tree.Path("bound"));
    // Bind mounting needs rights the test may lack; in that case the test is skipped and Why gives
    // the reason.
    if (!bind.Mounted()) GTEST_SKIP() << bind.Why();
    // A folder inside the target shown elsewhere: its ".." leads to where it
    // is mounted, yet its source lies inside the target all the same.
    const test::ScopedMount deep =
        test::ScopedMount::Bind(tree.Path("outer/deep"), tree.Path("deep-bound"));
    // Once the first bind has worked, a failure of the second one fails the test instead of
    // skipping it.
    ASSERT_TRUE(deep.Mounted()) << deep.Why();
    EXPECT_EQ(CheckRunFolders(tree.Path("deep-bound/src/"), tree.Path("outer/"), true),
              FolderRuleBreak::SourceInsideTarget);
    EXPECT_EQ(CheckRunFolders(tree.Path("deep-bound/src/"), tree.Path("elsewhere/"), true),
              FolderRuleBreak::None);
    EXPECT_EQ(CheckRunFolders(tree.Path("bound/src/"), tree.Path("outer/"), true),
              FolderRuleBreak::SourceInsideTarget);
    // bound shows outer itself, so as the source it is the same folder as the target.
    EXPECT_EQ(CheckRunFolders(tree.Path("bound/"), tree.Path("outer/"), true),
              FolderRuleBreak::SameFolder);
    // A target inside the source is allowed here too, even when it is reached through a bind
    // mount.
    EXPECT_EQ(CheckRunFolders(tree.Path("outer/"), tree.Path("bound/src/"), true),
              FolderRuleBreak::None);
}

TEST(FolderRuleText, NamesTheFolderConcerned) {
    // The message quotes the folder exactly as it was entered, relative text and all.
    EXPECT_EQ(FolderRuleText(FolderRuleBreak::SourceNotFullPath, "src/", "/t/"),
              "The source folder src/ is not a full path (one beginning with /).");
    EXPECT_EQ(FolderRuleText(FolderRuleBreak::TargetNotFullPath, "/s/", "t/"),
              "The target folder t/ is not a full path (one beginning with /).");
}

}  // namespace
}  // namespace tarnwell
