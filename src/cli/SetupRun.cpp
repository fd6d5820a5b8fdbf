#include "cli/SetupRun.h"

#include <filesystem>

#include "engine/OperationHost.h"
#include "engine/SetupSequence.h"
#include "setup/SetupFile.h"
#include "setup/SetupLoadHost.h"
#include "util/DiskSpace.h"

namespace tarnwell::cli {
namespace {

// Loading in multiple-backup form asks nothing; missing folders come back as
// failures, and there is no window to show the included subfolders in.
class HeadlessLoadHost final : public SetupLoadHost {
  public:
    explicit HeadlessLoadHost(Interaction& messages) : messages_(messages) {}
    bool FormReady() const override { return true; }
    Interaction& Messages() override { return messages_; }
    void AskAboutMissingTarget(const std::string&) override {}
    void ShowIncludedFolder(int) override {}
    std::string SetupsFolder() const override { return {}; }
    void ShowMultipleBackupWithoutSetupsFolder() override {}

  private:
    Interaction& messages_;
};

std::int16_t ReportFileModeOf(ReportMode mode) {
    return static_cast<std::int16_t>(mode == ReportMode::Overwrite ? ReportFileAnswer::Overwrite
                                                                   : ReportFileAnswer::Append);
}

}  // namespace

SetupRun::SetupRun(const CliOptions& options, OperationHost& host, ReportView& view, Clock& clock)
    : options_(options),
      host_(host),
      report_(view, host, SystemDiskSpace()),
      runner_(setup_, host, report_, clock, SystemDiskSpace()) {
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
    if (options_.reportFile) {
        setup_.ReportFile = std::filesystem::absolute(*options_.reportFile).string();
        setup_.DisableOutputToFile = 0;
    }
    if (options_.reportMode == ReportMode::None) setup_.DisableOutputToFile = 1;
    ChooseReportFileModeForSetup(runner_, setup_);

    runner_.kind = options_.kind;
    std::string message;
    const std::int16_t result = options_.kind == OperationKind::DeleteTargetFiles
                                    ? runner_.RunDeleteOperation(true, message)
                                    : runner_.RunOperation(true, message);
    if (result != kRunDone) {
        failures_.push_back({setupFile, message});
        return;
    }
    const RunRecord& record = runner_.Record();
    // A report file cut short (full disk, failed write) fails the run as much
    // as a file that could not be copied.
    if (record.ErrorCount > 0 || record.DeleteErrorCount > 0 || report_.FileIncomplete())
        errorsCounted_ = true;
    ContinueReportAfterSetup(runner_);
}

void SetupRun::ReportFailures(std::FILE* err) const {
    std::fputs(SetupFailuresMessage(failures_, "operation").c_str(), err);
}

int SetupRun::ExitStatus() const {
    if (!failures_.empty()) return 2;
    return errorsCounted_ ? 1 : 0;
}

}  // namespace tarnwell::cli
