// The free-space figure of the backup walk: asked once, then estimated, and
// asked again near the limit, when old, or after a failure.

#include <gtest/gtest.h>

#include "engine/TargetFreeSpace.h"
#include "support/FakeDiskSpace.h"

namespace tarnwell {
namespace {

using std::chrono::milliseconds;

constexpr double kMiB = 1024.0 * 1024;

class TargetFreeSpaceTest : public ::testing::Test {
  protected:
    void SetUp() override { space.Start("/target/"); }

    // The guard's figure for a file of `length` bytes, `ms` into the run.
    double FreeFor(std::int64_t length, int ms = 0) {
        double freeBytes = -1;
        EXPECT_TRUE(
            space.FreeBytesFor(length, TargetFreeSpace::Time{} + milliseconds(ms), freeBytes));
        return freeBytes;
    }

    test::FakeDiskSpace disk;
    TargetFreeSpace space{disk};
};

TEST_F(TargetFreeSpaceTest, FarFromFullTheDiskIsAskedOnceAndCopiesAreSubtracted) {
    disk.freeBytes = 1000 * kMiB;
    EXPECT_EQ(FreeFor(10), 1000 * kMiB);
    EXPECT_EQ(disk.queries, std::vector<std::string>{"/target/"});
    space.Copied(1);     // one block
    space.Copied(4097);  // two blocks
    space.Copied(0);     // nothing
    disk.freeBytes = 1;  // not asked: the estimate is far above the file
    EXPECT_EQ(FreeFor(10, 999), 1000 * kMiB - 3 * 4096);
    EXPECT_EQ(disk.queries.size(), 1u);
    EXPECT_TRUE(space.CopiedSinceAnswer());
}

TEST_F(TargetFreeSpaceTest, NearTheEstimateAnOldAnswerOrAFailureTheDiskIsAskedAgain) {
    disk.freeBytes = 1000 * kMiB;
    FreeFor(1);
    // Within the margin (10% here) the file is judged on a fresh answer.
    disk.freeBytes = 950 * kMiB;
    EXPECT_EQ(FreeFor(900 * kMiB + 1), 950 * kMiB);
    EXPECT_EQ(disk.queries.size(), 2u);
    EXPECT_FALSE(space.CopiedSinceAnswer());
    // An answer a second old is asked again, however far the file is from it.
    disk.freeBytes = 10 * kMiB;
    EXPECT_EQ(FreeFor(1, 1000), 10 * kMiB);
    EXPECT_EQ(disk.queries.size(), 3u);
    // Below 64 MiB every file is that near.
    disk.freeBytes = 5;
    EXPECT_EQ(FreeFor(1, 1001), 5);
    EXPECT_EQ(FreeFor(1, 1002), 5);
    EXPECT_EQ(disk.queries.size(), 5u);
    // A disk that cannot say gives nothing, and is asked again next time.
    disk.fail = true;
    double freeBytes = 0;
    EXPECT_FALSE(space.FreeBytesFor(1, TargetFreeSpace::Time{}, freeBytes));
    disk.fail = false;
    disk.freeBytes = 1000 * kMiB;
    EXPECT_EQ(FreeFor(1, 1003), 1000 * kMiB);
    EXPECT_EQ(disk.queries.size(), 7u);
}

TEST_F(TargetFreeSpaceTest, TheMarginIsTenPercentButAtLeast64MiB) {
    EXPECT_EQ(TargetFreeSpace::Margin(0), 64 * kMiB);
    EXPECT_EQ(TargetFreeSpace::Margin(640 * kMiB), 64 * kMiB);
    EXPECT_EQ(TargetFreeSpace::Margin(10000 * kMiB), 1000 * kMiB);
}

}  // namespace
}  // namespace tarnwell
