// The last good backup of each pair of folders in a real settings store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LastGoodBackup.h"
#include "engine/RunRecord.h"
#include "platform/SettingsStore.h"
#include "setup/Setup.h"
#include "support/FakeClock.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

TEST(LastGoodBackup, EachPairOfFoldersKeepsItsOwnTime) {
    test::TempTree tree;
    SettingsStore store(tree.Path("store"));
    // Folders with the store's escape characters, line ends and blanks; and
    // two pairs whose texts run together the same way.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"/data/", "/media/usb/"},
        {"/a=b\\c/", "/line\nend/ x/"},
        {"/a/", "/b\n/c/"},
        {"/a/\n/b/", "/c/"},
    };
    std::time_t when = 1000;
    for (const auto& [source, target] : pairs) {
        EXPECT_FALSE(LastGoodBackup(store, source, target));
        ASSERT_TRUE(StoreLastGoodBackup(store, source, target, when += 100));
    }
    when = 1000;
    for (const auto& [source, target] : pairs)
        EXPECT_EQ(LastGoodBackup(store, source, target), when += 100) << source;
    // A folder is the same with or without its closing "/"; the sides matter.
    EXPECT_EQ(LastGoodBackup(store, "/data", "/media/usb"), 1100);
    EXPECT_FALSE(LastGoodBackup(store, "/media/usb/", "/data/"));
}

TEST(LastGoodBackup, OnlyABackupThatWalkedToItsEndWithoutErrorsCounts) {
    RunRecord good;
    good.Finished = true;
    good.IsBackup = true;
    EXPECT_TRUE(BackupEndedWell(good));
    std::vector<RunRecord> bad(4, good);
    bad[0].Finished = false;  // refused at a check
    bad[1].IsBackup = false;  // a check or a listing
    bad[2].Cancelled = true;
    bad[3].ErrorCount = 1;
    for (const RunRecord& record : bad) EXPECT_FALSE(BackupEndedWell(record));
}

TEST(LastGoodBackup, AFinishedRunIsNotedOnce) {
    test::TempTree tree;
    SettingsStore store(tree.Path("store"));
    test::FakeClock clock(5000);
    tarnwell::Setup setup;
    setup.SourceFolder = "/src/";
    setup.TargetFolder = "/tgt/";
    RunRecord record;
    record.Finished = true;
    record.IsBackup = true;

    NoteFinishedRun(store, setup, record, clock);
    EXPECT_EQ(LastGoodBackup(store, "/src/", "/tgt/"), 5000);
    // A later command that stops before running leaves the record as it was;
    // it must not count as another good backup, nor one of other folders.
    clock.Set(9000);
    setup.TargetFolder = "/other/";
    NoteFinishedRun(store, setup, record, clock);
    EXPECT_EQ(LastGoodBackup(store, "/src/", "/tgt/"), 5000);
    EXPECT_FALSE(LastGoodBackup(store, "/src/", "/other/"));
}

}  // namespace
}  // namespace tarnwell
