#include <gtest/gtest.h>

#include "engine/FolderRules.h"

namespace tarnwell {
namespace {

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
        const std::string_view mount =
            std::string_view(c.path).starts_with("/media/") ? "/media/usb" : "/";
        EXPECT_EQ(IsRecycleBinPath(c.path, mount, "/home/ann/.local/share/Trash/"), c.refused)
            << c.path;
    }
}

TEST(IsRecycleBinPath, TheRootMountCountsItsOwnFirstLevel) {
    EXPECT_TRUE(IsRecycleBinPath("/.Trash-0/", "/", ""));
    EXPECT_FALSE(IsRecycleBinPath("/home/", "/", ""));
    EXPECT_FALSE(IsRecycleBinPath("/home/RECYCLER/", "", ""));
}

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

}  // namespace
}  // namespace tarnwell
