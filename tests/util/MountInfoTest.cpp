#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <string>

#include "util/MountInfo.h"

namespace tarnwell {
namespace {

constexpr const char* kMountInfo =
    "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "40 28 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"
    "41 28 254:0 /srv/data /mnt/data rw - ext4 /dev/vda rw\n"
    "42 28 0:50 / /home rw - btrfs /dev/vdb rw\n"
    "garbage line\n"
    "43 28 8:33 / /media/usb rw - vfat /dev/sdc1 rw\n"
    "44 43 8:49 / /media/usb rw - vfat /dev/sdd1 rw";

TEST(MountInfo, ParsesDevicesAndUnescapesMountPoints) {
    const std::vector<MountEntry> entries = ParseMountInfo(kMountInfo);
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].device, makedev(254, 0));
    EXPECT_EQ(entries[2].mountPoint, "/media/usb stick");
    EXPECT_EQ(entries[2].device, makedev(8, 17));
    EXPECT_EQ(entries[6].mountPoint, "/media/usb");
    EXPECT_EQ(entries[0].root, "/");
    EXPECT_EQ(entries[3].root, "/srv/data");  // a bind mount shows a deeper folder
}

TEST(MountInfo, ChoosesTheMountThatHoldsThePath) {
    const std::vector<MountEntry> entries = ParseMountInfo(kMountInfo);
    const struct {
        std::string path;
        dev_t device;
        std::string mountPoint;
    } cases[] = {
        {"/", makedev(254, 0), "/"},
        {"/etc/passwd", makedev(254, 0), "/"},
        {"/proc/self", makedev(0, 21), "/proc"},
        {"/media/usb stick/photos", makedev(8, 17), "/media/usb stick"},
        // "/media/usb" is no mount of "/media/usbx": whole components only.
        {"/media/usbx/a", makedev(254, 0), "/"},
        // A bind mount of a folder of the root file system.
        {"/mnt/data/file", makedev(254, 0), "/mnt/data"},
        // The later of two mounts on one place is the visible one.
        {"/media/usb/a", makedev(8, 49), "/media/usb"},
        // A subvolume reports a device number of its own, found in no entry.
        {"/home/ann", makedev(0, 77), "/home"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseMountPoint(entries, c.path, c.device), c.mountPoint) << c.path;
    }
    EXPECT_EQ(ChooseMountPoint({}, "/etc", makedev(254, 0)), "");
}

}  // namespace
}  // namespace tarnwell
