/*
 * Checks how ReadCommandLine sorts argument lists into showing the window, help, version or a
 * refusal, and how it picks out the shutdown word. It also checks the report file name
 * CommandLineReportFile builds from a target folder and a time.
 */
#include <gtest/gtest.h>

#include "setup/CommandLineRun.h"
#include "support/ScopedTimeZone.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

TEST(ReadCommandLine, OptionsAreAnsweredOrRefusedAndShutdownIsAWholeArgument) {
    using Action = CommandLineRequest::Action;
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        bool runs;
        bool shutdown;
    };
    // Any option decides the action wherever it stands, and an unknown option is refused even next
    // to shutdown. Plain words make the run unattended, and shutdown counts only as a whole
    // argument, in any letter case.
    const Case cases[] = {
        {{}, Action::Window, false, false},
        {{"nightly"}, Action::Window, true, false},
        {{"nightly", "shutdown"}, Action::Window, true, true},
        {{"ShutDown"}, Action::Window, true, true},
        {{"now shutdown"}, Action::Window, true, false},  // one argument with a blank
        {{"shutdowns"}, Action::Window, true, false},
        {{"--help"}, Action::Help, false, false},
        {{"nightly", "-h"}, Action::Help, false, false},
        {{"--version"}, Action::Version, false, false},
        {{"--no-shutdown"}, Action::Refused, false, false},
        {{"nightly", "--shutdown"}, Action::Refused, false, false},
        {{"-x", "shutdown"}, Action::Refused, false, false},
        {{"-"}, Action::Window, true, false},  // a lone dash is a word
    };
    for (const Case& c : cases) {
        const CommandLineRequest request = ReadCommandLine(c.arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(request.action, c.action) << line;
        EXPECT_EQ(request.RunsUnattended(), c.runs) << line;
        // Shutdown is checked only where the window action is chosen.
        EXPECT_EQ(request.shutdown && request.action == Action::Window, c.shutdown) << line;
    }
    EXPECT_EQ(ReadCommandLine({"--no-shutdown"}).refusedOption, "--no-shutdown");
    // The words are joined with single blanks.
    EXPECT_EQ(ReadCommandLine({"nightly", "shutdown"}).words, "nightly shutdown");
}

TEST(CommandLineReportFile, TargetTextThenTheLocalTimeWithDots) {
    test::ScopedTimeZone zone("EST5");  // local time is five hours behind
    const std::time_t now = test::UtcTime(2026, 3, 7, 9, 5, 59);
    // Under EST5, 09:05:59 UTC is 04:05 local time. Seconds are dropped, and hour and minute are
    // joined by a dot.
    EXPECT_EQ(CommandLineReportFile("/media/usb/backup/", now),
              "/media/usb/backup/_Backup report 2026-03-07 04.05.txt");
    // An empty target leaves the bare file name.
    EXPECT_EQ(CommandLineReportFile("", now), "_Backup report 2026-03-07 04.05.txt");
}

}  // namespace
}  // namespace tarnwell
