// Scheduled backups: the unit texts, their escaping as systemd reads it, and
// schedule, schedules and unschedule on a real unit folder without a user
// service manager.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliCapture.h"
#include "cli/ScheduleCommand.h"
#include "cli/ScheduleUnits.h"
#include "platform/ChildProcess.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "support/ScopedEnvironment.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using test::CliCapture;
using test::TempTree;

// A one-digit hour is padded, so "2:30" becomes "*-*-* 02:30:00". Day names are matched whatever
// their case and written as three letters, e.g. "SUN" gives "Sun".
TEST(ScheduleUnits, CalendarsOfTheThreeKinds) {
    std::string error;
    EXPECT_EQ(cli::DailyCalendar("2:30", error), "*-*-* 02:30:00");
    EXPECT_EQ(cli::DailyCalendar("23:59", error), "*-*-* 23:59:00");
    EXPECT_EQ(cli::WeeklyCalendar("friday", "00:00", error), "Fri *-*-* 00:00:00");
    EXPECT_EQ(cli::WeeklyCalendar("SUN", "7:05", error), "Sun *-*-* 07:05:00");
    // Each bad time must fail with a message about the time of day. The cases cover an hour or
    // minute out of range, a one-digit minute, a missing part or colon, a sign, seconds, a leading
    // blank and a non-ASCII digit.
    for (const char* bad : {"24:00", "12:60", "12:5", "1230", "", "12:", ":30", "-1:30",
                            "12:30:00", " 12:30", "１2:30"}) {
        EXPECT_FALSE(cli::DailyCalendar(bad, error)) << bad;
        EXPECT_NE(error.find("time of day"), std::string::npos);
    }
    // A two-letter day name is refused, with a message about the day of the week.
    EXPECT_FALSE(cli::WeeklyCalendar("Fr", "12:00", error));
    EXPECT_NE(error.find("day of the week"), std::string::npos);
}

TEST(ScheduleUnits, ExecStartWordsKeepEveryByteOfThePath) {
    // The expected words show the escaping. The path goes inside double quotes, "%" doubles to
    // "%%" and "$" to "$$", a quote or backslash gets a backslash, and control bytes and bytes
    // outside ASCII become \x hex escapes, so no byte is lost.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/plain/path.tnw", "\"/plain/path.tnw\""},
        {"/with blank/s.tnw", "\"/with blank/s.tnw\""},
        {"/100%/$HOME/${X}", "\"/100%%/$$HOME/$${X}\""},
        {"/q\"uote'/back\\slash", "\"/q\\\"uote'/back\\\\slash\""},
        {"/line\nend\t", "\"/line\\x0aend\\x09\""},
        {"/caf\xc3\xa9/\xff", "\"/caf\\xc3\\xa9/\\xff\""},
    };
    for (const auto& [path, word] : cases) EXPECT_EQ(cli::ExecWord(path), word) << path;
}

TEST(ScheduleUnits, UnitNamesAreSafeAndDifferForEachPath) {
    // Both paths end in nightly.tnw, so these checks show that the folder counts too: each setup
    // gets its own unit, and the same path always gives the same name.
    const std::string a = cli::ScheduleUnitName("/home/u/nightly.tnw");
    const std::string b = cli::ScheduleUnitName("/media/other/nightly.tnw");
    EXPECT_TRUE(a.starts_with("tarnwell-nightly-"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, cli::ScheduleUnitName("/home/u/nightly.tnw"));
    // Blanks, a backslash, "%", "$", dots and a non-UTF-8 byte must not reach the name; only
    // letters, digits, "_" and "-" may remain.
    const std::string odd = cli::ScheduleUnitName("/x/we ird\\%$.name\xff.tnw");
    EXPECT_EQ(odd.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"),
              std::string::npos)
        << odd;
}

class ScheduleCommands : public ::testing::Test {
  protected:
    // Each test gets a fresh tree with the unit folder under config/systemd/user/ and no running
    // manager unless the test sets one. It also gets one setup file saved in a folder whose name
    // holds "%", quotes, "$" and a backslash.
    void SetUp() override {
        context.unitFolder = tree.Path("config/systemd/user/");
        context.cliPath = std::string(TARNWELL_BIN_DIR) + "/tarnwell-cli";
        context.managerRunning = false;
        tree.MakeFolder("src");
        tree.MakeFolder("tgt");
        // A setups folder whose name holds what unit files treat specially.
        tarnwell::Setup setup;
        setup.SourceFolder = tree.Path("src/");
        setup.TargetFolder = tree.Path("tgt/");
        setupFile = tree.Path("my setups/100% \"$HOME\" \\ 'x'/nightly.tnw");
        tree.MakeFolder("my setups/100% \"$HOME\" \\ 'x'");
        // The setup must exist before any test runs, because schedule reads it and fails on a
        // missing or short file.
        ASSERT_TRUE(SaveSetupToFile(setupFile, setup));
    }

    int Run(const std::string& command, std::vector<std::string> arguments) {
        // A new capture for each run, so Out() and Err() hold only that run's output.
        capture = std::make_unique<CliCapture>();
        return cli::RunScheduleCommand(command, arguments, context, capture->out(),
                                       capture->err());
    }

    std::vector<std::string> UnitFiles() {
        std::vector<std::string> names;
        std::error_code error;
        // The error_code form keeps a missing unit folder from throwing; the list is then empty,
        // which is what the tests expect when nothing was written.
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(context.unitFolder, error))
            names.push_back(entry.path().lexically_relative(context.unitFolder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempTree tree;
    cli::ScheduleContext context;
    std::string setupFile;
    std::unique_ptr<CliCapture> capture;
};

TEST_F(ScheduleCommands, ScheduleListAndUnschedule) {
    ASSERT_EQ(Run("schedule", {setupFile, "--daily", "02:30"}), 0) << capture->Err();
    const std::string name = cli::ScheduleUnitName(setupFile);
    // Without a manager, schedule itself writes the timers.target.wants entry for the timer, next
    // to the service and timer files.
    EXPECT_EQ(UnitFiles(), (std::vector<std::string>{name + ".service", name + ".timer",
                                                      "timers.target.wants",
                                                      "timers.target.wants/" + name + ".timer"}));
    EXPECT_NE(capture->Out().find("No user service manager is running"), std::string::npos);
    // The service file must match ServiceUnitText byte for byte for the same program and setup.
    EXPECT_EQ(tree.ReadFile("config/systemd/user/" + name + ".service"),
              cli::ServiceUnitText(context.cliPath, setupFile));
    const std::string timer = tree.ReadFile("config/systemd/user/" + name + ".timer");
    // The timer names its service explicitly, and Persistent=true makes systemd run a missed run
    // at its next chance.
    EXPECT_NE(timer.find("\nOnCalendar=*-*-* 02:30:00\nPersistent=true\nUnit=" + name +
                         ".service\n"),
              std::string::npos);
    EXPECT_NE(timer.find("\nWantedBy=timers.target\n"), std::string::npos);

    // Scheduling again replaces the timer's calendar.
    ASSERT_EQ(Run("schedule", {setupFile, "--weekly", "Mon", "6:00"}), 0) << capture->Err();
    // The listing reads the units back; its weekly calendar shows that the second schedule
    // replaced the daily one.
    ASSERT_EQ(Run("schedules", {}), 0);
    const std::string listed = capture->Out();
    EXPECT_TRUE(listed.starts_with(name + ": setup ")) << listed;
    EXPECT_NE(listed.find("; OnCalendar=Mon *-*-* 06:00:00; next run "), std::string::npos);
    EXPECT_NE(listed.find("; enabled\n"), std::string::npos);

    ASSERT_EQ(Run("unschedule", {setupFile}), 0) << capture->Err();
    // Unschedule removes both units and the wants entry but leaves the timers.target.wants folder,
    // now empty.
    EXPECT_EQ(UnitFiles(), (std::vector<std::string>{"timers.target.wants"}));
    // A second unschedule finds nothing to remove and fails with status 2.
    EXPECT_EQ(Run("unschedule", {setupFile}), 2);
    EXPECT_NE(capture->Err().find("is not scheduled"), std::string::npos);
    ASSERT_EQ(Run("schedules", {}), 0);
    EXPECT_EQ(capture->Out(), "No backups are scheduled.\n");
}

// With a user manager running, systemctl --user is told (here a stand-in on
// PATH that records its arguments, and fails when asked to).
TEST_F(ScheduleCommands, ARunningUserManagerIsToldThroughSystemctl) {
    const std::string calls = tree.Path("calls.txt");
    // The script appends its arguments to calls.txt and exits nonzero only when its second
    // argument equals FAIL_ON, so the test can choose which subcommand fails.
    tree.WriteFile("bin/systemctl", "#!/bin/sh\necho \"$*\" >>'" + calls +
                                        "'\n[ \"$2\" != \"$FAIL_ON\" ]\n");
    ASSERT_EQ(chmod(tree.Path("bin/systemctl").c_str(), 0755), 0);
    // Putting the tree's bin folder first on PATH makes this script the systemctl that is found.
    test::ScopedEnvironment path("PATH", tree.Path("bin") + ":" + std::getenv("PATH"));
    test::ScopedEnvironment failOn("FAIL_ON", "none");
    // FAIL_ON starts as none, so no call fails until the variable is changed below.
    context.managerRunning = true;
    const std::string timer = cli::ScheduleUnitName(setupFile) + ".timer";

    ASSERT_EQ(Run("schedule", {setupFile, "--hourly"}), 0) << capture->Err();
    EXPECT_NE(capture->Out().find("Enabled and started " + timer + " with systemctl --user."),
              std::string::npos);
    ASSERT_EQ(Run("unschedule", {setupFile}), 0) << capture->Err();
    // The expected calls, in order: daemon-reload, enable and restart for schedule, then disable
    // --now and daemon-reload for unschedule.
    EXPECT_EQ(tree.ReadFile("calls.txt"),
              "--user daemon-reload\n--user enable " + timer + "\n--user restart " + timer +
                  "\n--user disable --now " + timer + "\n--user daemon-reload\n");
    EXPECT_TRUE(UnitFiles().empty());

    // A refused start is said, with exit status 1; the units stay for a retry.
    test::ScopedEnvironment failing("FAIL_ON", "restart");
    // With restart failing, schedule returns 1. With a manager running, enabling goes through
    // systemctl, so no wants entry is written and only the two unit files stay.
    EXPECT_EQ(Run("schedule", {setupFile, "--hourly"}), 1);
    EXPECT_NE(capture->Err().find("the units are written but " + timer + " is not running"),
              std::string::npos)
        << capture->Err();
    EXPECT_EQ(UnitFiles().size(), 2u);
}

TEST_F(ScheduleCommands, AProgramPathSystemdWouldRefuseIsNotWritten) {
    // Program paths holding a single quote, "$", a backslash, a double quote or a newline must
    // fail with status 2 before any unit is written.
    for (const char* odd : {"/opt/it's/tarnwell-cli", "/opt/$x/tarnwell-cli", "/opt/a\\b/t",
                            "/opt/\"q\"/t", "/opt/line\n/t"}) {
        context.cliPath = odd;
        EXPECT_EQ(Run("schedule", {setupFile, "--hourly"}), 2) << odd;
        EXPECT_NE(capture->Err().find("systemd does not run"), std::string::npos) << odd;
        EXPECT_TRUE(UnitFiles().empty()) << odd;
    }
}

TEST_F(ScheduleCommands, BadInputWritesNoUnit) {
    // A setup file with only its first line, for the case about a setup that ends early.
    tree.WriteFile("short.tnw", "/src/\r\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{setupFile}, "give one of"},
        {{setupFile, "--daily", "02:30", "--hourly"}, "give one of"},
        {{setupFile, "--daily"}, "--daily needs a value"},
        {{setupFile, "--weekly", "Mon"}, "--weekly needs 2 values"},
        {{setupFile, "--daily", "25:00"}, "time of day"},
        {{setupFile, "--weekly", "Someday", "02:00"}, "day of the week"},
        {{setupFile, "--monthly"}, "unknown option"},
        {{"--hourly"}, "no setup file"},
        {{tree.Path("missing.tnw"), "--hourly"}, "Setup file not found"},
        {{tree.Path("short.tnw"), "--hourly"}, "ends before its last line"},
    };
    // Each bad call must fail with status 2, name its problem and leave the unit folder empty.
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(Run("schedule", arguments), 2) << message;
        EXPECT_NE(capture->Err().find(message), std::string::npos) << capture->Err();
        EXPECT_TRUE(UnitFiles().empty()) << message;
    }
}

// systemd's own reader. It checks that the program of ExecStart= exists, so a
// copy of a real program under a path with blanks, "%" and bytes outside
// ASCII shows that systemd reads the escaped word back as that path (the
// setup file's path, an argument, holds quotes, "$" and "\" too).
TEST_F(ScheduleCommands, SystemdReadsTheUnitsAsWritten) {
    // The test is skipped wherever systemd-analyze cannot be started.
    if (!RunProgram({"systemd-analyze", "--version"}, true).started)
        GTEST_SKIP() << "systemd-analyze is not installed";
    tree.MakeFolder("program 100% folder");
    const std::string program = tree.Path("program 100% folder/run m\xc3\xa9\xff");
    // A copy of /bin/true puts an existing, executable program at the odd path, which verify
    // demands.
    std::filesystem::copy_file("/bin/true", program);
    const auto verify = [&](const std::string& cliPath) {
        context.cliPath = cliPath;
        EXPECT_EQ(Run("schedule", {setupFile, "--hourly"}), 0) << capture->Err();
        const std::string name = cli::ScheduleUnitName(setupFile);
        // verify runs from the unit folder with its own runtime folder and warnings only, so empty
        // output means systemd found no problem in either unit.
        const std::string command = "cd '" + context.unitFolder +
                                    "' && XDG_RUNTIME_DIR='" + tree.MakeFolder("run") +
                                    "' SYSTEMD_LOG_LEVEL=warning systemd-analyze verify "
                                    "--user ./" + name + ".timer ./" + name + ".service >'" +
                                    tree.Path("verify.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        return std::pair{status, tree.ReadFile("verify.txt")};
    };
    const auto [status, output] = verify(program);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "");
    // The check is real: a program that is not there is reported.
    const auto [missingStatus, missingOutput] = verify(program + "x");
    EXPECT_NE(missingStatus, 0);
    EXPECT_NE(missingOutput.find("not executable"), std::string::npos) << missingOutput;
}

}  // namespace
}  // namespace tarnwell
