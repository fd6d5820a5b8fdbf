// The cost of the background count of the included files: runs "Back up all
// files in setup" on a setup file as tarnwell-cli does with --report-mode
// none, but with a report view that shows the walk's progress, as the report
// window does, so that the count runs alongside the walk ("with"), or with
// one that does not, as tarnwell-cli's own view ("without"). Timing the two
// against each other gives what the count costs the copy.
//
//   tarnwell-bench-count with|without SETUPFILE

#include <cstdio>
#include <string>

#include "cli/CliHost.h"
#include "cli/CliOptions.h"
#include "cli/SetupRun.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "report/SilentReportView.h"
#include "setup/ProgramText.h"

namespace {

using namespace tarnwell;

// A report view that draws nothing; it only says whether it shows progress.
class SilentView final : public SilentReportView {
  public:
    explicit SilentView(bool showsProgress) : showsProgress_(showsProgress) {}

    bool ShowsProgress() const override { return showsProgress_; }

  private:
    bool showsProgress_;
};

}  // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "with" && mode != "without") {
        std::fprintf(stderr, "usage: %s with|without SETUPFILE\n", argv[0]);
        return 2;
    }
    const ProgramTextLoad texts = LoadProgramText(FindProgramDataFolder("tnw.dat"), "tnw.dat");
    if (!texts.ok) {
        std::fprintf(stderr, "%s: %s\n", argv[0], texts.message.c_str());
        return 2;
    }
    cli::CliOptions options;
    options.kind = OperationKind::BackupAllFiles;
    options.reportMode = cli::ReportMode::None;
    SettingsStore store = SettingsStore::ForCurrentUser();
    cli::CliHost host(stdin, stderr, false, ReportFileAnswer::Append);
    SilentView view(mode == "with");
    cli::SetupRun run(options, host, view, SystemClock(), store);
    run.Run(argv[2]);
    run.ReportFailures(stderr);
    return run.ExitStatus();
}
