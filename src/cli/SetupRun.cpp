/*
 * Runs one operation over a sequence of setup files with a single Setup, Report and
 * OperationRunner built once and reused. Each Run loads a file into setup_, lets the command-line
 * report options override the file's, and runs. A file that fails to load or stops at a check is
 * queued in failures_; copy or delete errors only set errorsCounted_. Call Run for each file, then
 * ReportFailures and ExitStatus.
 */
#include "cli/SetupRun.h"

#include <filesystem>

#include "engine/LastGoodBackup.h"
#include "engine/OperationHost.h"
#include "engine/SetupSequence.h"
#include "platform/SettingsStore.h"
#include "setup/HeadlessLoadHost.h"
#include "setup/SetupFile.h"
#include "util/DiskSpace.h"

namespace tarnwell::cli {
namespace {

// Only Overwrite maps to overwrite; every other mode, None included, maps to append, and Run turns
// None into disabled output.
std::int16_t ReportFileModeOf(ReportMode mode) {
    return static_cast<std::int16_t>(mode == ReportMode::Overwrite ? ReportFileAnswer::Overwrite
                                                                   : ReportFileAnswer::Append);
}

}  // namespace

// runner_ takes references to setup_ and report_, which are declared before it and so are built
// first.
SetupRun::SetupRun(const CliOptions& options, OperationHost& host, ReportView& view, Clock& clock,
                   SettingsStore& store)
    : options_(options),
      host_(host),
      clock_(clock),
      store_(store),
      report_(view, host, SystemDiskSpace()),
      runner_(setup_, host, report_, clock, SystemDiskSpace()) {
    // These runner settings are made once here and hold for every file run.
    runner_.unattendedRun = true;
    runner_.multipleBackupInProgress = true;
    runner_.reportFileMode = ReportFileModeOf(options.reportMode);
    runner_.overwriteBeforeDelete = options.wipe;
}

void SetupRun::Run(const std::string& setupFile) {
    HeadlessLoadHost loadHost(host_);
    const SetupLoadResult loaded = LoadOperationFile(setupFile, setup_, loadHost, true);
    if (loaded.code != kSetupLoaded) {
        failures_.push_back({setupFile, loaded.errDescription});
        return;
    }
    // --report-file replaces each setup's own report file and turns output on even where the setup
    // had it off.
    if (options_.reportFile) {
        setup_.ReportFile = std::filesystem::absolute(*options_.reportFile).string();
        setup_.DisableOutputToFile = 0;
    }
    // Checked after the override, so report mode None wins over --report-file.
    if (options_.reportMode == ReportMode::None) setup_.DisableOutputToFile = 1;
    // Called once the report settings above are final for this setup.
    ChooseReportFileModeForSetup(runner_, setup_);

    runner_.kind = options_.kind;
    std::string message;
    // Delete-target-files takes its own entry point; every other kind goes through RunOperation.
    const std::int16_t result = options_.kind == OperationKind::DeleteTargetFiles
                                    ? runner_.RunDeleteOperation(true, message)
                                    : runner_.RunOperation(true, message);
    // A run that stops at a check is a failure with its message; its record is not looked at.
    if (result != kRunDone) {
        failures_.push_back({setupFile, message});
        return;
    }
    const RunRecord& record = runner_.Record();
    // A report file cut short (full disk, failed write) fails the run as much
    // as a file that could not be copied.
    const bool reportIncomplete = report_.FileIncomplete();
    // Copy or delete errors and a cut-short report raise the exit status to 1, but the following
    // files still run.
    if (record.ErrorCount > 0 || record.DeleteErrorCount > 0 || reportIncomplete)
        errorsCounted_ = true;
    // The record reaches NoteFinishedRun only when the report file was complete.
    if (!reportIncomplete) NoteFinishedRun(store_, setup_, runner_.Record(), clock_);
    ContinueReportAfterSetup(runner_);
}

void SetupRun::ReportFailures(std::FILE* err) const {
    std::fputs(SetupFailuresMessage(failures_, "operation").c_str(), err);
}

// Any failed setup outranks counted errors: 2 before 1.
int SetupRun::ExitStatus() const {
    if (!failures_.empty()) return 2;
    return errorsCounted_ ? 1 : 0;
}

}  // namespace tarnwell::cli
