/*
 * Exercises the disk-space and mount-point helpers on real file systems: a temporary tree, paths
 * not yet created, an empty path, a FAT image when one can be mounted, the root and /proc. Sizes
 * come back through out parameters, with 0 for success and -1 for failure. std::filesystem::space
 * serves as the reference figure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/MountedImage.h"
#include "support/TempTree.h"
#include "util/DiskSpace.h"

namespace tarnwell {
namespace {

TEST(DiskSpace, ReportsTheFileSystemOfThePath) {
    test::TempTree tree;
    double freeBytes = -1;
    double totalBytes = -1;
    // ASSERT stops here on failure, since the comparisons below would otherwise read the -1
    // starting values.
    ASSERT_EQ(GetDiskFreeSpace(tree.Root(), freeBytes, totalBytes), 0);
    const std::filesystem::space_info space = std::filesystem::space(tree.Root());
    // Capacity is fixed for the file system and must match exactly; free space is compared only
    // within 256 MiB.
    EXPECT_EQ(totalBytes, static_cast<double>(space.capacity));
    // Other processes may write meanwhile; the figure must still be near.
    EXPECT_NEAR(freeBytes, static_cast<double>(space.available), 256.0 * 1024 * 1024);
    EXPECT_GE(totalBytes, freeBytes);
}

TEST(DiskSpace, APathNotYetCreatedIsMeasuredAtItsNearestFolder) {
    test::TempTree tree;
    const std::string file = tree.WriteFile("file", "x");
    double expectedTotal = 0;
    double free = 0;
    ASSERT_EQ(GetDiskFreeSpace(tree.Root(), free, expectedTotal), 0);
    // Neither path exists: one is a chain of missing folders, the other runs below a regular file.
    // Each still reports the tree's file-system total.
    for (const std::string& path : {tree.Path("new/deeper/folder/"), file + "/below"}) {
        double totalBytes = -1;
        EXPECT_EQ(GetDiskFreeSpace(path, free, totalBytes), 0) << path;
        EXPECT_EQ(totalBytes, expectedTotal) << path;
    }
}

TEST(DiskSpace, FailureLeavesTheOutValuesAlone) {
    double freeBytes = 7;
    double totalBytes = 8;
    // An empty path gives -1, and the out values keep 7 and 8.
    EXPECT_EQ(GetDiskFreeSpace("", freeBytes, totalBytes), -1);
    EXPECT_EQ(freeBytes, 7);
    EXPECT_EQ(totalBytes, 8);
    // The query object answers as the free function does.
    EXPECT_EQ(SystemDiskSpace().GetDiskFreeSpace("", freeBytes, totalBytes), -1);
    EXPECT_EQ(freeBytes, 7);
}

TEST(DiskSpace, AFileSystemThatGivesNoSizesHasAnUnknownFreeSpaceNotNone) {
    // The FAT driver's statvfs says 0 blocks in all and 0 free.
    test::MountedImage fat(test::FileSystemKind::Fat32);
    // When the image cannot be mounted, the test is skipped with the reason instead of failing.
    if (!fat.Mounted()) GTEST_SKIP() << fat.Failure();
    double freeBytes = -7;
    double totalBytes = -7;
    // Zero total blocks counts as failure, not as a full disk, so freeBytes stays -7.
    EXPECT_EQ(GetDiskFreeSpace(fat.Path(), freeBytes, totalBytes), -1);
    EXPECT_EQ(freeBytes, -7);
}

TEST(DiskSpace, MountPoints) {
    test::TempTree tree;
    const std::string mountPoint = MountPointOf(tree.Root());
    ASSERT_FALSE(mountPoint.empty());
    // canonical resolves links, so the prefix check holds even when the temporary root is reached
    // through one.
    const std::string root = std::filesystem::canonical(tree.Root()).string();
    EXPECT_TRUE(root.starts_with(mountPoint)) << root << " on " << mountPoint;
    // A missing path maps to the mount of its nearest existing folder.
    EXPECT_EQ(MountPointOf(tree.Path("not/there/yet")), mountPoint);
    EXPECT_TRUE(IsMountPoint(mountPoint));
    EXPECT_FALSE(IsMountPoint(tree.Root()));
    EXPECT_FALSE(IsMountPoint(tree.Path("missing")));

    EXPECT_EQ(MountPointOf("/"), "/");
    EXPECT_TRUE(IsMountPoint("/"));
    // The deepest mount containing the path wins, so /proc/self/status yields /proc rather than /.
    EXPECT_EQ(MountPointOf("/proc/self/status"), "/proc");
    EXPECT_EQ(MountPointOf(""), "");
}

TEST(DiskSpace, MountPointOfALinkIsThatOfItsTarget) {
    test::TempTree tree;
    // The link lives in the temporary tree but resolves to /proc, and the answer follows the
    // target.
    tree.MakeSymlink("proc-link", "/proc");
    EXPECT_EQ(MountPointOf(tree.Path("proc-link")), "/proc");
    EXPECT_TRUE(IsMountPoint(tree.Path("proc-link")));
}

}  // namespace
}  // namespace tarnwell
