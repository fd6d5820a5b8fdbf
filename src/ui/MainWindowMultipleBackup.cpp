// The multiple backup on the main window: the "Multiple backup" button, the
// backup of one setup file of the setups folder, loading one from there, and
// the flag through which the report window's Cancel reaches a running
// multiple backup.

#include <QPushButton>

#include "engine/OperationRunner.h"
#include "engine/SetupSequence.h"
#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "report/Report.h"
#include "setup/Captions.h"
#include "setup/SetupFile.h"
#include "ui/ConfirmationWindow.h"
#include "ui/MainWindow.h"
#include "ui/MultipleBackupWindow.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"
#include "util/DateTime.h"

namespace tarnwell::ui {

void MainWindow::ConnectMultipleBackup() {
    OnRelease(cmdMultipleBackup, &MainWindow::OnMultipleBackupClicked);
    connect(reportWindow_.get(), &ReportWindow::operationCancelled, this, [this] {
        if (operationRunning_) OperationCancelled = true;
    });
}

void MainWindow::OnMultipleBackupClicked() {
    const std::string caption = PlainCaption(cmdMultipleBackup->text()).toStdString();
    if (setupsFolder_.empty()) {
        Notify("The setups folder must first be specified.", caption, MessageIcon::Information);
        return;
    }
    DisplayNumFilesInSetupsFolder();
    // A folder that cannot be read (-1) opens the window, which says so.
    if (NumSetupFiles == 0) {
        Notify("The setups folder contains no setup files.", caption, MessageIcon::Information);
        return;
    }
    MultipleBackupWindow window(*this);
    window.Open();
}

std::int16_t MainWindow::MultipleBackup(const std::string& setupFile, std::string& errDescr,
                                        bool confirmEach) {
    ShowSetupFile(setupFile);
    errDescr.clear();
    if (setupsFolder_.empty()) {
        Notify("The setups folder must first be specified.",
               std::string(captions::cmdMultipleBackup), MessageIcon::Information);
        return 0;
    }
    OperationCancelled = false;
    runner_->multipleBackupInProgress = true;
    const SetupLoadResult loaded =
        LoadOperationFile(SetupsFolderFile(setupFile), setup_, *this, true);
    std::int16_t code = loaded.code;
    errDescr = loaded.errDescription;
    if (code == kSetupLoaded) {
        RefreshControlsFromSetup();
        RefreshSourceFolderDisplay();
        RefreshTargetFolderDisplay(true);
        runner_->confirmEachSetup = confirmEach;
        confirmOperation_->multipleBackupInProgress = true;
        ChooseReportFileModeForSetup(*runner_, setup_);
        reportWindow_->SetListing(false);
        reportWindow_->AttachControls(&runner_->Controls());
        runner_->kind = OperationKind::BackupModifiedFiles;
        // A setup that stops at a check (nothing to do, no files, a target
        // that cannot be written) failed as much as one that cannot be loaded.
        code = runner_->RunOperation(true, errDescr);
        if (code == kRunDone) ContinueReportAfterSetup(*runner_);
        AfterOperation();
    }
    if (code != 0) {
        // A setup that could not be loaded reports into the run's report file.
        const Setup& reportSetup =
            loaded.code == kSetupLoaded ? setup_ : setupBeforeMultipleBackup_;
        ReportSetupFailure(*runner_, *report_, reportSetup, {setupFile, errDescr},
                           DateTimeText(services_.clock->Now(), false, true));
    }
    runner_->multipleBackupInProgress = false;
    runner_->confirmEachSetup = false;
    confirmOperation_->multipleBackupInProgress = false;
    return code;
}

void MainWindow::StartMultipleBackupRun() {
    setupBeforeMultipleBackup_ = setup_;
    report_->ClearText();
    runner_->keepReportText = true;
}

void MainWindow::EndMultipleBackupRun() {
    runner_->keepReportText = false;
    ClearSetupFileDisplay();
    setup_ = setupBeforeMultipleBackup_;
    RefreshControlsFromSetup();
    RefreshSourceFolderDisplay();
    RefreshTargetFolderDisplay();
}

bool MainWindow::AskReportFileForMultipleBackup() {
    // Without the question, the setups add to an existing report file and
    // begin a missing one.
    ReportFileAnswer answer = ReportFileAnswer::Append;
    if (setup_.DisableOutputToFile == 0 && FileExists(setup_.ReportFile)) {
        answer = AskExistingReportFile();
        if (answer == ReportFileAnswer::Cancel) return false;
    }
    runner_->reportFileMode = static_cast<std::int16_t>(answer);
    return true;
}

void MainWindow::LoadSetupFromSetupsFolder(const std::string& setupFile) {
    ClearSetupFileDisplay();
    const SetupLoadResult loaded =
        LoadOperationFile(SetupsFolderFile(setupFile), setup_, *this, false);
    RefreshControlsFromSetup();
    if (loaded.code == kSetupLoaded) ShowSetupFile(setupFile);
    RefreshSourceFolderDisplay();
    RefreshTargetFolderDisplay();
}

SettingsStore MainWindow::UserStore() const {
    return store_ ? *store_ : SettingsStore::ForCurrentUser();
}

std::time_t MainWindow::Now() const {
    return services_.clock->Now();
}

std::string MainWindow::SetupsFolderFile(const std::string& setupFile) const {
    std::string folder = setupsFolder_;
    EnsureTrailingBackslash(folder);
    return folder + setupFile;
}

}  // namespace tarnwell::ui
