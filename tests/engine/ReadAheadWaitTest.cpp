// The walk waiting for a folder that a reader ahead is still reading keeps
// the report window's events running, and a Cancel pressed meanwhile ends the
// run without waiting for the rest of that folder.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "platform/FileFaults.h"

namespace tarnwell::test {
namespace {

using ReadAheadWait = EngineTest;

TEST_F(ReadAheadWait, CancelWhileAFolderIsReadEndsTheRunWithoutWaitingForIt) {
    constexpr int kSlowFiles = 50;
    setup.IncludedSubfolders = {"slow"};
    setup.IncludeSubfolders = 1;
    for (int i = 0; i < kSlowFiles; ++i) Source("slow/f" + std::to_string(i), "slow");
    runner.readAheadThreads = 2;

    // The readers take 20 ms for each status in the slow folder.
    const std::thread::id walkThread = std::this_thread::get_id();
    std::atomic<int> slowStats{0};
    SetConcurrentFileFault([&](FileCall call, const std::string& path) {
        if (call == FileCall::Stat && path.rfind('f', 0) == 0 &&
            std::this_thread::get_id() != walkThread) {
            ++slowStats;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return 0;
    });
    // Cancel is pressed once the walk pumps events while the folder is read
    // (the source folder has no files: no pump comes before).
    view.onPumpEvents = [&] {
        if (slowStats > 0) runner.Cancel();
    };

    const std::int16_t result = Run(OperationKind::BackupAllFiles, true);
    SetFileFault({});
    ASSERT_EQ(result, kRunDone) << message;
    EXPECT_TRUE(runner.Record().Cancelled);
    EXPECT_LT(slowStats.load(), kSlowFiles);
    EXPECT_FALSE(BackedUp("slow/f0"));
}

}  // namespace
}  // namespace tarnwell::test
