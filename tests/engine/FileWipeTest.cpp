/*
 * Tests that WipeFile zeroes a 5000-byte file in place, padding it to the cluster size or clearing
 * read-only when asked, and that it refuses links, missing files and any mode other than 0. Every
 * test reads the result through a hard link made in SetUp. The tests also check which block sizes
 * AcceptedClusterSize accepts, and what ClusterSize reports for a missing folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/FileAttributes.h"
#include "engine/FileWipe.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

class FileWipe : public ::testing::Test {
  protected:
    void SetUp() override {
        file = tree.WriteFile("secret", std::string(5000, 'S'));
        // A second name for the same bytes shows what the wipe left in them.
        ASSERT_EQ(link(file.c_str(), tree.Path("witness").c_str()), 0);
    }
    test::TempTree tree;
    std::string file;
};

TEST_F(FileWipe, OverwritesTheBytesUpToTheClusterSize) {
    double freeBytes = 0;
    const std::int64_t cluster = ClusterSize(file, freeBytes);
    ASSERT_GE(cluster, 512);
    EXPECT_GT(freeBytes, 0);
    // The arguments are the mode, whether to clear read-only and whether to round up to the
    // cluster, as the tests below show.
    ASSERT_TRUE(WipeFile(file, 0, true, true));
    // The size rounds up to whole clusters: with 4096, (5000 + 4095) / 4096 = 2, so the witness
    // reads 8192 zero bytes.
    const std::size_t rounded = static_cast<std::size_t>((5000 + cluster - 1) / cluster * cluster);
    EXPECT_EQ(tree.ReadFile("witness"), std::string(rounded, '\0'));
}

TEST_F(FileWipe, WithoutRoundingKeepsTheLength) {
    ASSERT_TRUE(WipeFile(file, 0, false, false));
    EXPECT_EQ(tree.ReadFile("witness"), std::string(5000, '\0'));
}

TEST_F(FileWipe, AReadOnlyFileIsLeftAloneUnlessCleared) {
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    // With read-only kept, the wipe fails before writing, so the witness still holds the 'S'
    // bytes.
    EXPECT_FALSE(WipeFile(file, 0, false, true));
    EXPECT_EQ(tree.ReadFile("witness"), std::string(5000, 'S'));
    EXPECT_TRUE(WipeFile(file, 0, true, false));
    // The clearing wipe leaves the owner write bit set.
    EXPECT_FALSE(IsReadOnly(file));
    EXPECT_EQ(tree.ReadFile("witness"), std::string(5000, '\0'));
}

TEST_F(FileWipe, NeverWritesThroughALink) {
    const std::string link = tree.MakeSymlink("link", "secret");
    // A symlink is refused, not followed, even with every option on.
    EXPECT_FALSE(WipeFile(link, 0, true, true));
    EXPECT_FALSE(WipeFile(tree.Path("missing"), 0, true, true));
    EXPECT_FALSE(WipeFile(file, 1, true, true));  // no other overwrite mode
    EXPECT_EQ(tree.ReadFile("witness"), std::string(5000, 'S'));
}

// Sizes from 512 to 65536 are accepted, and the free figure passes through. Sizes of 256 and
// 131072 give -2 and set free bytes to -1.
TEST(ClusterSize, AcceptsOnlyUsualSizes) {
    const struct {
        std::int64_t blockSize;
        std::int64_t expected;
        double freeBytes;
    } cases[] = {
        {512, 512, 1e9}, {4096, 4096, 1e9}, {65536, 65536, 1e9}, {256, -2, -1}, {131072, -2, -1},
    };
    for (const auto& c : cases) {
        double freeBytes = 0;
        EXPECT_EQ(AcceptedClusterSize(c.blockSize, 1e9, freeBytes), c.expected) << c.blockSize;
        EXPECT_EQ(freeBytes, c.freeBytes) << c.blockSize;
    }
    double freeBytes = 0;
    // A folder that cannot be read gives -1, which is not the -2 of a refused size.
    EXPECT_EQ(ClusterSize("/no/such/folder", freeBytes), -1);
    EXPECT_EQ(freeBytes, -1);
}

}  // namespace
}  // namespace tarnwell
