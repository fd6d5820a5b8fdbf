// tarnwell-cli: runs an operation on saved setups without windows, for
// scripts, scheduled jobs and tests. Each setup file is loaded as the multiple
// backup loads it and run unattended; failures are listed at the end.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "cli/SetupRun.h"
#include "cli/StdoutReportView.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "setup/ProgramText.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace tarnwell;
    using namespace tarnwell::cli;

    std::string error;
    const auto options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "tarnwell-cli: %s\n\n%s", error.c_str(), UsageText().c_str());
        return kExitUsage;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("tarnwell-cli %s\n", TARNWELL_VERSION);
        return 0;
    }

    const std::string catalogue = "tnw.dat";
    const ProgramTextLoad texts = LoadProgramText(FindProgramDataFolder(catalogue), catalogue);
    if (!texts.ok) {
        std::fprintf(stderr, "tarnwell-cli: %s\n", texts.message.c_str());
        return kExitUsage;
    }

    CliHost host(stdin, stderr, isatty(STDIN_FILENO) != 0,
                 options->reportMode == ReportMode::Overwrite ? ReportFileAnswer::Overwrite
                                                              : ReportFileAnswer::Append);
    StdoutReportView view;
    SetupRun run(*options, host, view, SystemClock());
    for (const std::string& setupFile : options->setupFiles) run.Run(setupFile);
    view.Finish();
    run.ReportFailures(stderr);
    return run.ExitStatus();
}
