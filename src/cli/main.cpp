// tarnwell-cli: runs an operation on saved setups without windows, for
// scripts, scheduled jobs and tests. Each setup file is loaded as the multiple
// backup loads it and run unattended; failures are listed at the end. It
// also makes and changes setup files, shows how far each backup lags, and
// schedules backups with systemd user timers.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "cli/CommandErrors.h"
#include "cli/ScheduleCommand.h"
#include "cli/SetupCommands.h"
#include "cli/SetupRun.h"
#include "cli/StatusCommand.h"
#include "cli/StdoutReportView.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "setup/ProgramText.h"

namespace {

// Exact, whole-argument matches only, at any position; "--help=x" does not count.
bool Asks(const std::vector<std::string>& arguments, std::initializer_list<const char*> words) {
    return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
        return std::find(words.begin(), words.end(), argument) != words.end();
    });
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarnwell;
    using namespace tarnwell::cli;

    // Leaves out the program name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string command = arguments.empty() ? "" : arguments.front();
    // These commands read their own arguments, so ParseCommandLine is skipped for them and default
    // options stand in. Help and version are then found by scanning every argument (below).
    const bool otherCommand = IsSetupCommand(command) || command == "status" ||
                              IsScheduleCommand(command);
    std::string error;
    const auto options = otherCommand ? std::optional<CliOptions>(CliOptions{})
                                      : ParseCommandLine(arguments, error);
    if (!options) {
        std::fprintf(stderr, "tarnwell-cli: %s\n\n%s", error.c_str(), UsageText().c_str());
        return kExitUsage;
    }
    if (options->help || (otherCommand && Asks(arguments, {"--help", "-h"}))) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version || (otherCommand && Asks(arguments, {"--version"}))) {
        std::printf("tarnwell-cli %s\n", TARNWELL_VERSION);
        return 0;
    }

    // The text catalogue is loaded before any command runs, including status, setup and schedule
    // commands; if it cannot be loaded, the program exits with the usage code.
    const std::string catalogue = "tnw.dat";
    const ProgramTextLoad texts = LoadProgramText(FindProgramDataFolder(catalogue), catalogue);
    if (!texts.ok) {
        std::fprintf(stderr, "tarnwell-cli: %s\n", texts.message.c_str());
        return kExitUsage;
    }

    // A named command receives only the arguments after its name.
    const std::span<const std::string> rest = std::span(arguments).subspan(otherCommand ? 1 : 0);
    if (IsSetupCommand(command)) return RunSetupCommand(command, rest, stdout, stderr);
    if (IsScheduleCommand(command))
        return RunScheduleCommand(command, rest, ScheduleContext::ForCurrentUser(), stdout,
                                  stderr);

    SettingsStore store = SettingsStore::ForCurrentUser();
    // The host is told whether stdin is a terminal, and whether an existing report file should be
    // overwritten or appended to, as the options chose.
    CliHost host(stdin, stderr, isatty(STDIN_FILENO) != 0,
                 options->reportMode == ReportMode::Overwrite ? ReportFileAnswer::Overwrite
                                                              : ReportFileAnswer::Append);
    if (command == "status") return RunStatusCommand(rest, stdout, stderr, host, SystemClock(), store);

    StdoutReportView view;
    SetupRun run(*options, host, view, SystemClock(), store);
    // Runs the setup files one after another, in the order they were given.
    for (const std::string& setupFile : options->setupFiles) run.Run(setupFile);
    // Prints any unended last report line on stdout before the failure list goes to stderr.
    view.Finish();
    run.ReportFailures(stderr);
    return run.ExitStatus();
}
