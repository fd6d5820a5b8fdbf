// A setup's status: the window's summary of it, a check that is stopped, and
// the checks in a thread of their own that hand each status over.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/LastGoodBackup.h"
#include "engine/QuietOperationHost.h"
#include "engine/SetupStatus.h"
#include "engine/SetupStatusChecks.h"
#include "engine/SetupStatusText.h"
#include "platform/SettingsStore.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "support/FakeClock.h"
#include "support/ScopedTimeZone.h"
#include "support/TempTree.h"

namespace tarnwell::test {
namespace {

// Every summary case and every status check below measures ages against this one fixed instant, so
// the expected texts do not depend on when the tests run.
constexpr std::time_t kNow = 1800000000;  // 2027-01-15 08:00 UTC

// One row of the parameterized summary test: the status handed to SetupStatusSummary and the exact
// text it must give, with name used as the test's suffix.
struct SummaryCase {
    const char* name;
    SetupStatus status;
    const char* summary;
};

// Builds the status of a setup that was read and whose check ran, so the summary gives counts and
// a size; a problem, when given, is added after the size with a semicolon, as the
// FilesThatCouldNotBeCompared case expects.
SetupStatus Checked(std::int32_t notBackedUp, std::int32_t modified, double bytes,
                    std::optional<std::time_t> lastGood, const char* problem = "") {
    SetupStatus status;
    status.readable = true;
    status.checked = true;
    status.notBackedUp = notBackedUp;
    status.modified = modified;
    status.bytesToCopy = bytes;
    status.lastGoodBackup = lastGood;
    status.problem = problem;
    return status;
}

// Builds the status of a setup whose check did not run, since checked is not set here; the cases
// show that readable true gives "not checked:" with the backup age, while false gives "cannot be
// read:" with no age at all.
SetupStatus NotChecked(const char* problem, bool readable, std::optional<std::time_t> lastGood) {
    SetupStatus status;
    status.readable = readable;
    status.problem = problem;
    status.lastGoodBackup = lastGood;
    return status;
}

class SetupStatusSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SetupStatusSummaryTest, SaysHowFarTheBackupLags) {
    // Fixes the time zone so the clock times in the expected texts come out the same on any
    // machine.
    ScopedTimeZone utc("UTC");
    EXPECT_EQ(SetupStatusSummary(GetParam().status, kNow), GetParam().summary);
}

// Worked numbers: 3 * 1048576 + 400000 is 3,545,728 bytes, about 3.38 MB, written as 3.4 MB, while
// 2048 bytes give 2.0 KB and 10 stay as "10 bytes"; 1800 s back reads "less than an hour ago", 5 *
// 3600 reads "5 h ago", exactly 86400 reads "24 h ago", and three days plus 60 s reads "3 days
// ago" with a clock time one minute before kNow's.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupStatusSummaryTest,
    ::testing::Values(
        SummaryCase{"UpToDate", Checked(0, 0, 0, kNow - 1800),
                    "up to date \u00b7 last good backup 2027-01-15 07:30 (less than an hour ago)"},
        SummaryCase{"OneFileNeverBackedUp", Checked(1, 0, 3 * 1048576.0 + 400000, std::nullopt),
                    "1 file not backed up, 0 modified (3.4 MB) \u00b7 last good backup never"},
        SummaryCase{"SeveralDaysOld", Checked(12, 2, 2048, kNow - 3 * 86400 - 60),
                    "12 files not backed up, 2 modified (2.0 KB) \u00b7 last good backup "
                    "2027-01-12 07:59 (3 days ago)"},
        SummaryCase{"FilesThatCouldNotBeCompared",
                    Checked(0, 1, 10, kNow - 5 * 3600, "2 files could not be compared"),
                    "0 files not backed up, 1 modified (10 bytes); 2 files could not be "
                    "compared \u00b7 last good backup 2027-01-15 03:00 (5 h ago)"},
        SummaryCase{"TargetMissing",
                    NotChecked("Target folder does not exist", true, kNow - 86400),
                    "not checked: Target folder does not exist \u00b7 last good backup "
                    "2027-01-14 08:00 (24 h ago)"},
        SummaryCase{"FileCannotBeRead",
                    NotChecked("A number in the setup file cannot be read", false, std::nullopt),
                    "cannot be read: A number in the setup file cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixture that writes real setup files into a temporary tree, with a settings store kept inside
// the same tree.
class SetupStatusCheck : public ::testing::Test {
  protected:
    // Loads the program text from the build's binary folder once for the whole suite, before any
    // test of this fixture runs.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok); }

    // A setup "name" whose source holds `files` files, none backed up.
    std::string MakeSetup(const std::string& name, int files) {
        // Each source file holds one byte and is named by its index, and the target folder is left
        // empty, so every file counts as not backed up.
        for (int i = 0; i < files; ++i) tree.WriteFile(name + "/src/" + std::to_string(i), "x");
        tree.MakeFolder(name + "/tgt");
        tarnwell::Setup setup;
        // Both folders are stored with a trailing slash, and the last-good-backup test records the
        // same slashed paths before expecting the status to find that record.
        setup.SourceFolder = tree.Path(name + "/src/");
        setup.TargetFolder = tree.Path(name + "/tgt/");
        const std::string file = tree.Path(name + ".tnw");
        // EXPECT rather than ASSERT, because gtest's ASSERT only works in functions returning
        // void; a failed save is reported, but the path is still returned.
        EXPECT_TRUE(SaveSetupToFile(file, setup));
        return file;
    }

    // tree is declared before store, and members are initialized in declaration order, so the tree
    // exists when store's path is built from it.
    TempTree tree;
    SettingsStore store{tree.Path("store")};
};

TEST_F(SetupStatusCheck, AStoppedCheckIsNotChecked) {
    const std::string setup = MakeSetup("one", 30);
    QuietOperationHost host;
    FakeClock clock(kNow);
    std::atomic<bool> stop{false};
    // A first run with the flag false checks all 30 files, which proves the setup itself is sound,
    // so the second run's result can only come from the stop flag.
    const SetupStatus whole = CheckSetupStatus(setup, host, clock, store, &stop);
    EXPECT_TRUE(whole.checked) << whole.problem;
    EXPECT_EQ(whole.notBackedUp, 30);

    // Because the flag is set before the call, the check gives up: the setup file is still read,
    // but checked stays false and problem holds the stopped text.
    stop = true;
    const SetupStatus stopped = CheckSetupStatus(setup, host, clock, store, &stop);
    EXPECT_TRUE(stopped.readable);
    EXPECT_FALSE(stopped.checked);
    EXPECT_EQ(stopped.problem, kStatusCheckStopped);
}

TEST_F(SetupStatusCheck, BackgroundChecksHandOverEachStatusInOrder) {
    // The middle entry names a setup file that is never written, so its status must come back
    // unreadable while the checks go on to the third file.
    const std::vector<std::string> files = {MakeSetup("one", 3), tree.Path("missing.tnw"),
                                            MakeSetup("two", 5)};
    // Only setup two gets a recorded last good backup, at kNow; each status must pick up its own
    // record, so setup one's stays empty.
    ASSERT_TRUE(StoreLastGoodBackup(store, tree.Path("two/src/"), tree.Path("two/tgt/"), kNow));
    std::mutex mutex;
    std::vector<std::pair<std::size_t, SetupStatus>> delivered;
    SetupStatusChecks checks;
    // The callback runs on the checks' own thread, so every access to delivered takes the mutex.
    checks.Start(files, kNow, store, [&](std::size_t index, const SetupStatus& status) {
        const std::lock_guard lock(mutex);
        delivered.emplace_back(index, status);
    });
    // Polls up to 1000 times at 10 ms intervals, about ten seconds, waiting for all three statuses
    // before giving up.
    for (int i = 0; i < 1000; ++i) {
        {
            const std::lock_guard lock(mutex);
            if (delivered.size() == files.size()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The results below are read without the lock after Stop, which relies on no callback running
    // once Stop has returned.
    checks.Stop();
    ASSERT_EQ(delivered.size(), files.size());
    // Indexes must arrive as 0, 1, 2, following the order of files and not the order in which the
    // checks happen to finish.
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(delivered[i].first, i);
    EXPECT_EQ(delivered[0].second.notBackedUp, 3);
    EXPECT_FALSE(delivered[0].second.lastGoodBackup);
    EXPECT_FALSE(delivered[1].second.readable);
    EXPECT_EQ(delivered[2].second.notBackedUp, 5);
    EXPECT_EQ(delivered[2].second.lastGoodBackup, std::optional<std::time_t>(kNow));
    // Nothing was written into a target.
    EXPECT_TRUE(FolderEntries(tree.Path("one/tgt")).empty());
}

TEST_F(SetupStatusCheck, StoppingHandsOverNothingMore) {
    std::vector<std::string> files;
    // 300 files in each setup make every check long enough that a Stop straight after Start comes
    // before all three statuses are handed over.
    for (const char* name : {"a", "b", "c"}) files.push_back(MakeSetup(name, 300));
    std::atomic<int> delivered{0};
    SetupStatusChecks checks;
    checks.Start(files, kNow, store, [&](std::size_t, const SetupStatus&) { ++delivered; });
    // Stop right after Start, so at most two statuses may have arrived.
    checks.Stop();
    const int atStop = delivered;
    EXPECT_FALSE(checks.Running());
    EXPECT_LT(atStop, 3);
    // Waits 50 ms to show that no late callback raises the count after Stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(delivered, atStop);
}

}  // namespace
}  // namespace tarnwell::test
