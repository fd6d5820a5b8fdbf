// tarnwell-cli status on real folders: the check's figures, the last good
// backup from the store, --max-age and --json, and what it refuses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/CliCapture.h"
#include "cli/CliHost.h"
#include "cli/StatusCommand.h"
#include "cli/StatusOutput.h"
#include "engine/LastGoodBackup.h"
#include "platform/SettingsStore.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "support/FakeClock.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using test::CliCapture;
using test::TempTree;

// Fixed current time for the fake clock. Every age below is measured from it.
constexpr std::time_t kNow = 1800000000;

class StatusCommand : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok); }

    // A setup "name" whose source holds two files of 3 and 5 bytes; the
    // target has an up-to-date backup of neither.
    std::string MakeSetup(const std::string& name) {
        // Three and five bytes, so a setup with neither file backed up reports 8 bytes to copy.
        tree.WriteFile(name + "/src/a.txt", "aaa");
        tree.WriteFile(name + "/src/b.txt", "bbbbb");
        tree.MakeFolder(name + "/tgt");
        tarnwell::Setup setup;
        setup.SourceFolder = tree.Path(name + "/src/");
        setup.TargetFolder = tree.Path(name + "/tgt/");
        // All setups sit in one setups folder, so passing that folder checks each of them.
        const std::string file = tree.Path("setups/" + name + ".tnw");
        tree.MakeFolder("setups");
        EXPECT_TRUE(SaveSetupToFile(file, setup));
        return file;
    }

    // The command prints to the capture and asks through a host that writes to the same error
    // stream. It reads time and stored backups from the fixture's clock and store, and the exit
    // status is returned.
    int Run(std::vector<std::string> arguments) {
        capture = std::make_unique<CliCapture>();
        cli::CliHost host(stdin, capture->err(), false, ReportFileAnswer::Append);
        return cli::RunStatusCommand(arguments, capture->out(), capture->err(), host, clock,
                                     store);
    }

    TempTree tree;
    SettingsStore store{tree.Path("store")};
    test::FakeClock clock{kNow};
    std::unique_ptr<CliCapture> capture;
};

TEST_F(StatusCommand, FiguresAndLastGoodBackupOfEachSetupInAFolder) {
    MakeSetup("one");
    MakeSetup("two");
    tree.WriteFile("two/tgt/a.txt", "old");  // same length, an older time: modified
    // Set 400 days back, so a.txt counts as modified and b.txt alone as not backed up. The bytes
    // to copy stay 3 + 5 = 8.
    tree.SetModified("two/tgt/a.txt", kNow - 86400 * 400);
    ASSERT_TRUE(StoreLastGoodBackup(store, tree.Path("two/src/"), tree.Path("two/tgt/"),
                                    kNow - 5 * 3600));

    ASSERT_EQ(Run({tree.Path("setups")}), 0) << capture->Err();
    const std::string out = capture->Out();
    // Setup one has no stored backup, so its line ends in "never". Both of its source files are
    // missing from its empty target.
    EXPECT_NE(out.find("one: target " + tree.Path("one/tgt/") +
                       "; 2 files not backed up, 0 modified, 8 bytes to copy; last good "
                       "backup never\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("two: target " + tree.Path("two/tgt/") +
                       "; 1 files not backed up, 1 modified, 8 bytes to copy; last good backup "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("(5 h ago)\n"), std::string::npos) << out;
    // Status only checks: the modified backup keeps its old contents.
    EXPECT_TRUE(tree.ReadFile("two/tgt/a.txt") == "old");  // a check copies nothing
}

TEST_F(StatusCommand, MaxAgeExitsWithThreeForAnOldOrMissingBackup) {
    const std::string setup = MakeSetup("one");
    // With no stored backup at all, --max-age gives exit status 3.
    EXPECT_EQ(Run({setup, "--max-age", "24"}), 3);  // never backed up
    // Stored 25 hours back with paths lacking the trailing slash. The 25.5 case returning 0 shows
    // that this record is found for the setup's slash-ended folders.
    ASSERT_TRUE(StoreLastGoodBackup(store, tree.Path("one/src"), tree.Path("one/tgt"),
                                    kNow - 25 * 3600));
    EXPECT_EQ(Run({setup, "--max-age", "24"}), 3);
    EXPECT_NE(capture->Out().find("TOO OLD"), std::string::npos);
    // 25 hours is over 24 but not over 25.5. Without --max-age, the age never affects the status.
    EXPECT_EQ(Run({setup, "--max-age", "25.5"}), 0);
    EXPECT_EQ(Run({setup}), 0);
}

TEST_F(StatusCommand, JsonForScripts) {
    const std::string setup = MakeSetup("one");
    ASSERT_TRUE(StoreLastGoodBackup(store, tree.Path("one/src/"), tree.Path("one/tgt/"),
                                    kNow - 90 * 60));
    // Stored 90 minutes back, so age_hours is 1.50. That is above --max-age 1, so stale is true
    // and the exit status is 3.
    ASSERT_EQ(Run({setup, "--json", "--max-age", "1"}), 3);
    const std::string out = capture->Out();
    // The output is a JSON array holding an object for the setup, checked here as two fragments.
    for (const std::string& part :
         {std::string("[\n  {\"setup\": \"") + setup + "\", \"name\": \"one\"",
          std::string("\"checked\": true, \"not_backed_up_files\": 2, \"modified_files\": 0, "
                      "\"bytes_to_copy\": 8, \"last_good_backup\": \"2027-01-15T06:30:00Z\", "
                      "\"age_hours\": 1.50, \"stale\": true, \"problem\": null}\n]\n")})
        EXPECT_NE(out.find(part), std::string::npos) << out;
}

TEST_F(StatusCommand, ASetupThatCannotBeCheckedStillShowsItsLastBackup) {
    const std::string setup = MakeSetup("one");
    ASSERT_TRUE(StoreLastGoodBackup(store, tree.Path("one/src/"), tree.Path("one/tgt/"), kNow));
    // rmdir removes only an empty folder, which tgt is. With the target gone the check fails with
    // exit status 1, yet the stored backup is still printed.
    ASSERT_EQ(rmdir(tree.Path("one/tgt").c_str()), 0);  // the drive is not plugged in
    EXPECT_EQ(Run({setup}), 1);
    EXPECT_NE(capture->Out().find("not checked: Target folder does not exist; last good backup "),
              std::string::npos)
        << capture->Out();
}

TEST_F(StatusCommand, BadUsageExitsWithTwo) {
    const std::string setup = MakeSetup("one");
    tree.MakeFolder("empty");
    // A file of a single CRLF line is refused as ending too early.
    tree.WriteFile("bad.tnw", "only one line\r\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no setup file"},
        {{tree.Path("empty")}, "holds no setup files"},
        {{setup, "--max-age"}, "--max-age needs a value"},
        {{setup, "--max-age", "0"}, "above 0"},
        {{setup, "--max-age", "soon"}, "above 0"},
        {{setup, "--verbose"}, "unknown option"},
        {{tree.Path("missing.tnw")}, "Setup file not found"},
        {{tree.Path("bad.tnw")}, "ends before its last line"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(Run(arguments), 2) << message;
        EXPECT_NE(capture->Err().find(message), std::string::npos) << capture->Err();
    }
}

TEST(StatusJsonString, EscapesWhatJsonCannotHoldAsItIs) {
    EXPECT_EQ(cli::JsonString("plain /a b/"), "\"plain /a b/\"");
    EXPECT_EQ(cli::JsonString("q\"b\\"), "\"q\\\"b\\\\\"");
    EXPECT_EQ(cli::JsonString("line\nend\x01"), "\"line\\u000aend\\u0001\"");
    EXPECT_EQ(cli::JsonString("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
    EXPECT_EQ(cli::JsonString("odd\xff"), "\"odd\\ufffd\"");
}

}  // namespace
}  // namespace tarnwell
