// What the probe finds on real file systems mounted from images.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/TargetCapabilities.h"
#include "support/MountedImage.h"

namespace tarnwell::test {
namespace {

// What one file system is expected to show the probe. The fields match the TargetCapabilities
// members compared below.
struct Expected {
    FileSystemKind kind;
    std::string typeName;
    bool keepsModes;
    bool storesLinks;
    bool caseSensitive;
    std::string forbidden;
    bool storesNonUtf8Names;
    bool below4GiB;
    long timeResolution;
};

class TargetCapabilitiesTest : public ::testing::TestWithParam<Expected> {};

TEST_P(TargetCapabilitiesTest, FindsWhatTheFileSystemStoresAndLeavesNothingBehind) {
    const Expected& expected = GetParam();
    // Mounting needs an image of this kind and the rights to mount it. Where that is not possible,
    // the case is skipped with the reason.
    MountedImage image(expected.kind);
    if (!image.Mounted()) GTEST_SKIP() << image.Failure();
    std::filesystem::create_directory(image.Path() + "backup");
    // A file already in the folder must still be there, and alone, after the probe.
    std::ofstream(image.Path() + "backup/kept.txt") << "the person's file";
    const int folder = open((image.Path() + "backup").c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(folder, 0);

    // FindTargetCapabilities takes the folder as a descriptor, which is closed once it returns.
    const TargetCapabilities can = FindTargetCapabilities(folder);
    close(folder);
    EXPECT_EQ(can.typeName, expected.typeName);
    EXPECT_EQ(can.keepsModes, expected.keepsModes);
    EXPECT_EQ(can.storesLinks, expected.storesLinks);
    EXPECT_EQ(can.caseSensitive, expected.caseSensitive);
    EXPECT_EQ(can.forbiddenCharacters, expected.forbidden);
    EXPECT_EQ(can.storesNonUtf8Names, expected.storesNonUtf8Names);
    EXPECT_EQ(can.below4GiB, expected.below4GiB);
    EXPECT_EQ(can.timeResolution, expected.timeResolution);
    // Only root can give files away to other owners, so keepsOwners is checked only then. It is
    // expected wherever modes are kept.
    if (geteuid() == 0) {
        EXPECT_EQ(can.keepsOwners, expected.keepsModes);
    }

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(image.Path() + "backup"))
        left.push_back(entry.path().filename().string());
    // Only kept.txt may remain, so every trial entry the probe makes must be removed again.
    EXPECT_EQ(left, std::vector<std::string>{"kept.txt"});
}

// The characters expected as forbidden on exFAT and FAT, compared as one text in this order.
const char* const kWindowsCharacters = "\\:*?\"<>|";

// Each case is named after its file system kind. FAT is the only one expected to be below4GiB, and
// exFAT and FAT are the only ones neither case-sensitive nor storing links.
INSTANTIATE_TEST_SUITE_P(
    FileSystems, TargetCapabilitiesTest,
    ::testing::Values(
        Expected{FileSystemKind::Ext4, "ext4", true, true, true, "", true, false, 1},
        Expected{FileSystemKind::Xfs, "xfs", true, true, true, "", true, false, 1},
        Expected{FileSystemKind::Btrfs, "btrfs", true, true, true, "", true, false, 1},
        Expected{FileSystemKind::Tmpfs, "tmpfs", true, true, true, "", true, false, 1},
        Expected{FileSystemKind::Exfat, "exFAT", false, false, false, kWindowsCharacters, false,
                 false, 1000000000},
        Expected{FileSystemKind::Ntfs, "NTFS", false, true, true, "", false, false, 100},
        // The FAT driver names no image in the mount table: FAT32 is not told from FAT16.
        Expected{FileSystemKind::Fat32, "FAT", false, false, false, kWindowsCharacters, false, true,
                 2000000000}),
    [](const ::testing::TestParamInfo<Expected>& info) { return KindName(info.param.kind); });

}  // namespace
}  // namespace tarnwell::test
