/*
 * Works out how far one setup's target lags behind its source by reading the setup file, loading
 * it, and running the backup-state check on it with all output switched off. CheckSetupStatus
 * fills a SetupStatus step by step. A read failure leaves it unreadable, a load failure leaves it
 * readable but unchecked, and only a check that reaches its end sets checked. StatusCheckView ties
 * the optional stop flag to the runner: the walk calls its event pump and label updates, and each
 * call cancels the runner once the flag is set.
 */
#include "engine/SetupStatus.h"

#include <filesystem>

#include "engine/LastGoodBackup.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "report/Report.h"
#include "report/SilentReportView.h"
#include "setup/HeadlessLoadHost.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "setup/SetupFileName.h"
#include "util/DiskSpace.h"

namespace tarnwell {
namespace {

// The check's report goes nowhere; between files and folders the view asks
// the run to end once `stop` is set.
class StatusCheckView final : public SilentReportView {
  public:
    explicit StatusCheckView(const std::atomic<bool>* stop) : stop_(stop) {}
    // Until this is called runner_ is null and PumpEvents cancels nothing, so it must come before
    // RunOperation.
    void Watch(OperationRunner& runner) { runner_ = &runner; }

    void PumpEvents() override {
        // A relaxed load is enough: the flag only has to be seen at some later file or folder, and
        // no other data travels with it.
        if (stop_ && runner_ && stop_->load(std::memory_order_relaxed)) runner_->Cancel();
    }
    // Set at each folder of the walk.
    void SetLabel(ProgressLabel, const std::string&) override { PumpEvents(); }

  private:
    const std::atomic<bool>* stop_;
    OperationRunner* runner_ = nullptr;
};

// Runs the backup-state check on the loaded setup; false with `problem`
// when it stopped before the walk or was stopped during it.
bool RunCheck(Setup& setup, OperationHost& host, Clock& clock, const std::atomic<bool>* stop,
              SetupStatus& status) {
    StatusCheckView view(stop);
    Report report(view, host, SystemDiskSpace());
    OperationRunner runner(setup, host, report, clock, SystemDiskSpace());
    view.Watch(runner);
    // The check runs unattended and as part of a multiple backup, and the setup, a local copy in
    // CheckSetupStatus, loses its detailed reports and report file.
    runner.unattendedRun = true;
    runner.multipleBackupInProgress = true;
    runner.kind = OperationKind::CheckBackupState;
    setup.SuppressDetailedReports = 1;
    setup.DisableOutputToFile = 1;
    std::string message;
    // Anything but kRunDone means the run stopped before its walk; the runner's message becomes
    // the problem and no figures are taken.
    if (runner.RunOperation(true, message) != kRunDone) {
        status.problem = message;
        return false;
    }
    const RunRecord& record = runner.Record();
    // A cancelled walk has partial counts, so none are copied into the status.
    if (record.Cancelled) {
        status.problem = kStatusCheckStopped;
        return false;
    }
    status.notBackedUp = record.NewFiles;
    status.modified = record.ModifiedFiles;
    status.bytesToCopy = record.BytesToCopy;
    // Compare errors still count as checked: the figures are kept and the problem only adds the
    // error count.
    if (record.ErrorCount > 0)
        status.problem = std::to_string(record.ErrorCount) + " files could not be compared";
    return true;
}

}  // namespace

SetupStatus CheckSetupStatus(const std::string& setupFile, OperationHost& host, Clock& clock,
                             SettingsStore& store, const std::atomic<bool>* stop) {
    SetupStatus status;
    status.setupFile = setupFile;
    const std::string fileName = std::filesystem::path(setupFile).filename().string();
    // For a name HasSetupFileName accepts, the last four characters are dropped; any other name is
    // shown whole.
    status.name = HasSetupFileName(fileName) ? fileName.substr(0, fileName.size() - 4) : fileName;

    Setup setup;
    // The file is first read as written, so that source, target and last good backup are known
    // even when the later load fails.
    const int code = ReadSetupFileAsWritten(setupFile, setup);
    if (code != 0) {
        status.problem = SetupFileErrorText(code);
        return status;
    }
    status.readable = true;
    status.source = setup.SourceFolder;
    status.target = setup.TargetFolder;
    status.lastGoodBackup = LastGoodBackup(store, setup.SourceFolder, setup.TargetFolder);

    HeadlessLoadHost loadHost(host);
    // A second, full load through a host that asks no questions prepares the setup for the check.
    const SetupLoadResult loaded = LoadOperationFile(setupFile, setup, loadHost, true);
    if (loaded.code != kSetupLoaded) {
        status.problem = loaded.errDescription;
        return status;
    }
    status.checked = RunCheck(setup, host, clock, stop, status);
    return status;
}

}  // namespace tarnwell
