// The operation buttons: backups, the backup-state check, the listing, the
// report window and the report file.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/LastGoodBackup.h"
#include "engine/Listing.h"
#include "engine/OperationCommands.h"
#include "engine/OperationRunner.h"
#include "folders/FolderQueries.h"
#include "report/Report.h"
#include "setup/ProgramText.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {

void MainWindow::StartTreeOperation(OperationKind kind) {
    const bool listFilesMode = PlainCaption(cmdListSubFolders->text()).toStdString() == GetText(21);
    reportWindow_->SetListing(kind == OperationKind::ListFolders || listFilesMode);
    reportWindow_->AttachControls(&runner_->Controls());
    // "Check backup state" has nothing to compare while the window shows the
    // target as empty.
    StartOperation(*runner_, setup_, *this, kind,
                   targetKnownEmpty_ && lblTargetFolderIsEmpty->isVisible());
    AfterOperation();
}

void MainWindow::AfterOperation() {
    // The operation may have changed the setup: the extension cleaned, the
    // report file disabled, a folder that was lost cleared.
    RefreshControlsFromSetup();
    if (store_) NoteFinishedRun(*store_, setup_, runner_->Record(), *services_.clock);
}

void MainWindow::OnBackupAllFilesClicked() {
    StartTreeOperation(OperationKind::BackupAllFiles);
}

void MainWindow::OnBackupModifiedFilesClicked() {
    StartTreeOperation(OperationKind::BackupModifiedFiles);
}

void MainWindow::OnCheckBackupStateClicked() {
    StartTreeOperation(OperationKind::CheckBackupState);
}

void MainWindow::OnListSubFoldersClicked() {
    const std::string caption = PlainCaption(cmdListSubFolders->text()).toStdString();
    if (caption != GetText(21)) {
        StartTreeOperation(OperationKind::ListFolders);
        return;
    }
    ListSourceFolderFilesFromButton();
}

void MainWindow::ListSourceFolderFilesFromButton() {
    const std::string caption = PlainCaption(cmdListSubFolders->text()).toStdString();
    if (setup_.SourceFolder.empty()) {
        Notify("The source disk or folder must first be specified.", caption,
               MessageIcon::Information);
        return;
    }
    std::string error;
    double size = 0;
    const std::int32_t fileCount =
        CountFilesInFolder(setup_.SourceFolder, "*.*", false, error, size);
    if (fileCount == 0) {
        Notify(GetText(379), caption, MessageIcon::Information);
        return;
    }
    reportWindow_->SetListing(true);
    reportWindow_->AttachControls(&runner_->Controls());
    ListSourceFolderFiles(*report_, runner_->Controls(), runner_->Record(), setup_.SourceFolder,
                          fileCount, setup_.ExcludeFilesInSourceFolder != 0);
}

void MainWindow::OnReportScreenClicked() {
    reportWindow_->ShowLastReport(setup_.SuppressDetailedReports != 0);
}

void MainWindow::OnReportFileClicked() {
    ChooseReportFile();
}

void MainWindow::ChooseReportFile() {
    const QString chosen = Dialogs::SaveFileName(this, "Specify report file", ".txt files (*.txt)");
    // The release that closed the dialog must not reach a button of the window.
    DialogJustClosed = true;
    Clock2.start();
    if (!chosen.isEmpty()) setup_.ReportFile = QFile::encodeName(chosen).toStdString();
    setup_.DisableOutputToFile = 0;
    RefreshControlsFromSetup();
}

}  // namespace tarnwell::ui
