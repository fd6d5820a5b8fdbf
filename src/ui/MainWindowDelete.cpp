// "Delete/wipe target files": the checks of the button, then the deletion,
// whose questions come back through the main window as its host.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/OperationRunner.h"
#include "setup/Captions.h"
#include "setup/ProgramText.h"
#include "ui/MainWindow.h"
#include "ui/ReportWindow.h"

namespace tarnwell::ui {

void MainWindow::ConnectDeleteCommand() {
    OnRelease(cmdDeleteAllBackupFiles, &MainWindow::OnDeleteAllBackupFilesClicked);
}

void MainWindow::OnDeleteAllBackupFilesClicked() {
    const std::string caption(captions::cmdDeleteAllBackupFiles);
    if (setup_.TargetFolder.empty()) {
        Notify("The target disk or folder must first be specified.", caption,
               MessageIcon::Information);
        return;
    }
    // A backup's report file is not the place for a list of deletions.
    if (setup_.ReportFile.find("Backup") != std::string::npos) {
        setup_.ReportFile.clear();
        setup_.DisableOutputToFile = 0;
        RefreshControlsFromSetup();
    }
    RefreshTargetFolderState(true);
    if (!lblTargetFolderIsEmpty->isHidden()) {
        Notify(GetText(86), caption, MessageIcon::Information);
        return;
    }

    reportWindow_->SetListing(false);
    reportWindow_->AttachControls(&runner_->Controls());
    runner_->kind = OperationKind::DeleteTargetFiles;
    std::string message;
    runner_->RunDeleteOperation(false, message);
    AfterOperation();
    if (reportWindow_->isVisible()) {
        reportWindow_->raise();
    } else {
        FocusNextStep();
    }
}

}  // namespace tarnwell::ui
