/*
 * Checks how DeleteFileForce retries and which kinds of entries it removes, using a fake clock
 * that records each sleep instead of waiting.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "engine/FileDelete.h"
#include "folders/FolderQueries.h"
#include "support/FakeClock.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using std::chrono::milliseconds;

class FileDelete : public ::testing::Test {
  protected:
    test::TempTree tree;
    test::FakeClock clock;
};

TEST_F(FileDelete, AFileThatWillNotGoIsTriedFourTimes) {
    const std::string file = tree.WriteFile("busy", "x");
    test::FileFaultScope fault(test::FailCall(FileCall::Remove, EBUSY));
    // With every removal failing with EBUSY, there are four attempts with three half-second sleeps
    // between them, and the call returns false.
    EXPECT_FALSE(DeleteFileForce(file, true, true, true, clock));
    EXPECT_EQ(fault.calls[FileCall::Remove], 4);
    EXPECT_EQ(clock.sleeps, std::vector<milliseconds>(3, milliseconds(500)));
    EXPECT_TRUE(FileExists(file));
}

TEST_F(FileDelete, ALaterAttemptCanSucceed) {
    const std::string file = tree.WriteFile("busy", "x");
    int attempts = 0;
    test::FileFaultScope fault([&](FileCall call, const std::string&) {
        // The first two removals fail, so the third succeeds after two sleeps.
        return call == FileCall::Remove && ++attempts < 3 ? EBUSY : 0;
    });
    EXPECT_TRUE(DeleteFileForce(file, false, false, false, clock));
    EXPECT_EQ(clock.sleeps.size(), 2u);
    EXPECT_FALSE(FileExists(file));
}

TEST_F(FileDelete, DeletesLinksAndReadOnlyFiles) {
    const std::string target = tree.WriteFile("target", "kept");
    const std::string link = tree.MakeSymlink("link", "target");
    const std::string readOnly = tree.WriteFile("read-only", "x");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    // Removing a link leaves its target intact, and a read-only file is removed too.
    EXPECT_TRUE(DeleteFileForce(link, true, true, true, clock));
    EXPECT_TRUE(DeleteFileForce(readOnly, false, true, false, clock));
    EXPECT_FALSE(FileExists(link));
    EXPECT_FALSE(FileExists(readOnly));
    EXPECT_EQ(tree.ReadFile("target"), "kept");
    // A path that is already gone counts as deleted, and no retry sleeps happen.
    EXPECT_TRUE(DeleteFileForce(tree.Path("never-there"), true, true, true, clock));
    EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
}  // namespace tarnwell
