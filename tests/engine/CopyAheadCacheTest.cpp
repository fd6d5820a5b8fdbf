// Copies made ahead by other threads pay where the source's data has to come
// from the disk; where it is in memory already the walk copies faster alone.
// Both ways the backup is the same.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/OperationRunner.h"
#include "platform/FileCopyData.h"
#include "platform/FileFaults.h"
#include "report/NumberFormat.h"
#include "report/Report.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "support/FakeClock.h"
#include "support/FakeDiskSpace.h"
#include "support/RecordingReportView.h"
#include "support/ScriptedOperationHost.h"
#include "support/TempTree.h"

namespace tarnwell::test {
namespace {

// Writes the file's data to the disk and drops it from the page cache; false
// where the file system keeps it in memory anyway (tmpfs).
bool Evict(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    const bool dropped =
        fdatasync(file) == 0 && posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED) == 0;
    close(file);
    return dropped;
}

TEST(DataCached, TellsWhetherAFileCanBeReadWithoutWaitingForTheDisk) {
    TempTree tree;
    const std::string folderPath = tree.MakeFolder("f/");
    tree.WriteFile("f/empty", "");
    tree.WriteFile("f/written", std::string(10000, 'w'));
    tree.WriteFile("f/evicted", std::string(10000, 'e'));
    tree.MakeSymlink("f/link", "written");
    const bool evicted = Evict(tree.Path("f/evicted"));
    const int folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    struct Case {
        const char* name;
        std::int64_t length;
        bool cached;
    };
    for (const Case& c : {Case{"empty", 0, true}, Case{"written", 10000, true},
                          Case{"missing", 10, false}, Case{"link", 7, false}}) {
        EXPECT_EQ(DataCached(folder, c.name, c.length), c.cached) << c.name;
    }
    if (evicted) {
        EXPECT_FALSE(DataCached(folder, "evicted", 10000));
    }
    close(folder);
    if (!evicted) GTEST_SKIP() << "this file system keeps every file in memory";
}

// A backup of one folder of 24 files with two threads making copies ready,
// the walk lingering after each file as a slower disk would keep it.
class CopyAheadCache : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
        SetNumberSymbols({".", ","});
        for (int i = 0; i < 24; ++i)
            tree.WriteFile("src/d/f" + std::to_string(i), std::string(20000 + i, 'a' + i % 26));
        tree.MakeFolder("tgt/");
        setup.SourceFolder = tree.Path("src/");
        setup.TargetFolder = tree.Path("tgt/");
        setup.IncludedSubfolders = {"d"};
        // Temporaries made by other threads than the walk's.
        SetConcurrentFileFault([this](FileCall call, const std::string&) {
            if (call == FileCall::CreateTemporary && std::this_thread::get_id() != walkThread)
                ++copiesMadeAhead;
            return 0;
        });
    }
    void TearDown() override { SetConcurrentFileFault({}); }

    void Backup() {
        ScriptedOperationHost host;
        RecordingReportView view;
        view.onPumpEvents = [] { std::this_thread::sleep_for(std::chrono::microseconds(500)); };
        FakeDiskSpace space;
        Report report{view, host, space};
        FakeClock clock{1700000000};
        OperationRunner runner{setup, host, report, clock, space};
        runner.swapListPath = tree.Path("no-swaps");
        runner.readAheadThreads = 2;
        runner.copyAheadThreads = 2;
        runner.kind = OperationKind::BackupAllFiles;
        std::string message;
        runner.RunOperation(true, message);
        EXPECT_EQ(runner.Record().FilesCopied, 24);
        for (int i = 0; i < 24; ++i) {
            const std::string name = "d/f" + std::to_string(i);
            EXPECT_EQ(tree.ReadFile("tgt/" + name), tree.ReadFile("src/" + name)) << name;
        }
    }

    TempTree tree;
    tarnwell::Setup setup;
    const std::thread::id walkThread = std::this_thread::get_id();
    std::atomic<int> copiesMadeAhead{0};
};

TEST_F(CopyAheadCache, AFolderWhoseDataIsInMemoryIsCopiedByTheWalkAlone) {
    Backup();
    EXPECT_EQ(copiesMadeAhead, 0);
}

TEST_F(CopyAheadCache, AFolderWhoseDataIsOnTheDiskIsCopiedAhead) {
    for (int i = 0; i < 24; ++i) {
        if (!Evict(tree.Path("src/d/f" + std::to_string(i))))
            GTEST_SKIP() << "this file system keeps every file in memory";
    }
    Backup();
    EXPECT_GT(copiesMadeAhead, 0);
}

}  // namespace
}  // namespace tarnwell::test
