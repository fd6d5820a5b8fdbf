// Temporaries that a killed backup leaves in the target: which ones the next
// backup removes, what it says about them, and backups killed at random
// points, each followed by a complete run.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "EngineFixture.h"
#include "platform/FileCopyAtomic.h"
#include "platform/FileFaults.h"

namespace tarnwell::test {
namespace {

namespace fs = std::filesystem;

// The paths (relative to the root) of entries whose names carry the prefix.
std::vector<std::string> TemporariesUnder(const std::string& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().filename().string().rfind(kTemporaryPrefix, 0) == 0)
            found.push_back(entry.path().string().substr(root.size()));
    }
    std::sort(found.begin(), found.end());
    return found;
}

using LeftTemporaries = EngineTest;

TEST_F(LeftTemporaries, ABackupRemovesOnlyTheProgramsOwnLeftovers) {
    const std::string prefix = kTemporaryPrefix;
    setup.IncludeSubfolders = 1;
    setup.IncludedSubfolders = {"sub"};
    Source("a.txt", "a");
    Source("sub/b.txt", "b");
    Source(prefix + "users", "a file of the user's that happens to have the name");
    Backup("a.txt", "a");
    Backup("sub/b.txt", "b");
    Backup(prefix + "users", "a file of the user's that happens to have the name");
    tree.WriteFile("tgt/" + prefix + "Ab12Cd", "half a copy");
    tree.WriteFile("tgt/sub/" + prefix + "xY34zw", "half a copy");
    tree.WriteFile("elsewhere.txt", "not the target's");
    tree.MakeSymlink("tgt/" + prefix + "L1nk00", tree.Path("elsewhere.txt"));
    tree.MakeFolder("tgt/" + prefix + "folder");

    // A check only looks.
    ASSERT_EQ(Run(OperationKind::CheckBackupState, true), kRunDone) << message;
    EXPECT_EQ(TemporariesUnder(target).size(), 5u);

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone) << message;
    EXPECT_EQ(runner.Record().TemporariesRemoved, 3);
    EXPECT_TRUE(TextHas("\r\nRemoved 3 temporary files left by an interrupted run.\r\n")) << Text();
    EXPECT_EQ(TemporariesUnder(target),
              (std::vector<std::string>{prefix + "folder", prefix + "users"}));
    EXPECT_EQ(tree.ReadFile("elsewhere.txt"), "not the target's");
    EXPECT_EQ(runner.Record().FilesCopied, 0);

    tree.WriteFile("tgt/" + prefix + "Ef56Gh", "half a copy");
    ASSERT_EQ(Run(OperationKind::BackupAllFiles, true), kRunDone) << message;
    EXPECT_TRUE(TextHas("\r\nRemoved 1 temporary file left by an interrupted run.\r\n")) << Text();
    ASSERT_EQ(Run(OperationKind::BackupAllFiles, true), kRunDone) << message;
    EXPECT_FALSE(TextHas("temporary file")) << Text();
}

// Counts the file-system calls of a run; in a killed trial the process kills
// itself at call number `killAtCall`, and refuses unnamed temporaries, as
// file systems without O_TMPFILE do, when asked to.
long callsMade = 0;
long killAtCall = 0;
bool refuseUnnamedTemporaries = false;

int CountKillAndRefuseUnnamed(FileCall call, const std::string& path) {
    if (++callsMade == killAtCall) raise(SIGKILL);
    return refuseUnnamedTemporaries && call == FileCall::CreateTemporary && path.back() == '/'
               ? EOPNOTSUPP
               : 0;
}

TEST_F(LeftTemporaries, BackupsKilledAtRandomPointsLeaveOldOrNewFilesAndNoTemporaries) {
    // Each trial kills itself at a random file-system call of the run; every
    // other pair of trials writes through named temporaries.
    constexpr int kFiles = 24;
    constexpr int kTrials = 20;
    const auto contents = [](int version, int file) {
        return std::string(300 * 1024, static_cast<char>((version ? 'a' : 'A') + file % 26));
    };
    const auto name = [](int file) { return (file % 2 ? "sub/f" : "f") + std::to_string(file); };
    const auto writeSources = [&](int version, std::time_t time) {
        for (int file = 0; file < kFiles; ++file) Source(name(file), contents(version, file), time);
    };
    setup.IncludeSubfolders = 1;
    setup.IncludedSubfolders = {"sub"};
    writeSources(0, kFileTime);
    SetFileFault(CountKillAndRefuseUnnamed);
    ASSERT_EQ(Run(OperationKind::BackupAllFiles, true), kRunDone) << message;
    SetFileFault(nullptr);
    const long callsOfARun = callsMade;

    std::mt19937 random(20261213);
    std::uniform_int_distribution<long> killAt(1, callsOfARun);
    int temporariesLeft = 0;
    for (int trial = 1; trial <= kTrials; ++trial) {
        const int version = trial % 2;
        writeSources(version, kFileTime + 1000 * trial);
        const long call = killAt(random);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            callsMade = 0;
            killAtCall = call;
            refuseUnnamedTemporaries = trial % 4 < 2;
            SetFileFault(CountKillAndRefuseUnnamed);
            Run(OperationKind::BackupAllFiles, true);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "trial " << trial << " ran to its end";

        for (int file = 0; file < kFiles; ++file) {
            const std::string backup = BackupOf(name(file));
            EXPECT_TRUE(backup == contents(version, file) || backup == contents(1 - version, file))
                << "trial " << trial << ", " << name(file);
        }
        const std::size_t left = TemporariesUnder(target).size();
        temporariesLeft += static_cast<int>(left);

        ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone) << message;
        EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
        EXPECT_EQ(runner.Record().TemporariesRemoved, static_cast<int>(left)) << trial;
        EXPECT_TRUE(TemporariesUnder(target).empty()) << "trial " << trial;
        for (int file = 0; file < kFiles; ++file)
            ASSERT_TRUE(BackupOf(name(file)) == contents(version, file))
                << "trial " << trial << ", " << name(file);
    }
    // The kills did land in the middle of copies.
    EXPECT_GT(temporariesLeft, 0);
}

}  // namespace
}  // namespace tarnwell::test
