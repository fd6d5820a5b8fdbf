// The target side of the window, recomputed from the disk after every change
// of the target: whether it is empty, the "Empty..." button, the free space.

#include <QLabel>
#include <QPushButton>

#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "report/SizeFormat.h"
#include "setup/Captions.h"
#include "setup/ProgramText.h"
#include "ui/MainWindow.h"
#include "ui/WindowTools.h"
#include "util/DiskSpace.h"

namespace tarnwell::ui {

// The flag only matters once the window is ready: it decides whether an unreadable target brings
// the question to clear it. With no target, the emptiness label, the free space and the Empty
// button are hidden, and targetKnownEmpty_ is false.
void MainWindow::RefreshTargetFolderDisplay(bool messageIfTargetFolderPathNotFound) {
    cmdClearFolder[1]->setVisible(!setup_.TargetFolder.empty());
    cmdCreateSubFolder->setEnabled(true);
    if (!setup_.TargetFolder.empty()) {
        // The separator is added to setup_.TargetFolder in place before the folder is shown and
        // read.
        EnsureTrailingBackslash(setup_.TargetFolder);
        SetFolderField(1, setup_.TargetFolder);
        RefreshTargetFolderState(messageIfTargetFolderPathNotFound);
    } else {
        SetFolderField(1, "");
        lblTargetFolderIsEmpty->hide();
        lblFreeSpace->hide();
        lblFreeSpace->clear();
        cmdEmptyTargetFolder->hide();
        targetKnownEmpty_ = false;
    }
    EnableOperationCommands();
}

void MainWindow::RefreshTargetFolderState(bool messageIfTargetFolderPathNotFound) {
    // Everything is hidden and marked unknown first, so each outcome below shows only what it
    // found.
    lblTargetFolderIsEmpty->hide();
    cmdEmptyTargetFolder->hide();
    targetKnownEmpty_ = false;
    std::string error;
    int errorNumber = 0;
    const std::int32_t subfolders = CountSubfolders(setup_.TargetFolder, error, errorNumber);
    if (subfolders == -1) {
        // During start-up the whole setup is reset instead of asking. Once the window is ready,
        // the question comes only when it is not minimized and the caller asked for it.
        if (!formReady_) {
            // A target that cannot be read at start-up clears the setup.
            ResetSetup(setup_);
            RefreshControlsFromSetup();
            RefreshSourceFolderDisplay();
            cmdClearFolder[1]->hide();
        } else if (!isMinimized() && messageIfTargetFolderPathNotFound) {
            AskToClearTargetFolder(error);
        }
        lblFreeSpace->clear();
        return;
    }
    // Any subfolder means the target is not empty, so its files are not counted.
    if (subfolders > 0) {
        cmdEmptyTargetFolder->show();
    } else {
        double size = 0;
        const std::int32_t files =
            CountFilesInFolder(setup_.TargetFolder, "*.*", false, error, size);
        // A failed file count asks whatever the caller's flag says.
        if (files == -1) {
            AskToClearTargetFolder(error);
            lblFreeSpace->clear();
            return;
        }
        if (files > 0) {
            cmdEmptyTargetFolder->show();
        } else {
            lblTargetFolderIsEmpty->setText(QString::fromStdString(GetText(157)));
            QFont font = lblTargetFolderIsEmpty->font();
            font.setBold(false);
            lblTargetFolderIsEmpty->setFont(font);
            lblTargetFolderIsEmpty->show();
            targetKnownEmpty_ = true;
        }
    }
    // This is reached only when the target could be read.
    ShowTargetFreeSpace();
}

void MainWindow::ShowTargetFreeSpace() {
    if (setup_.TargetFolder.empty()) {
        lblFreeSpace->clear();
        return;
    }
    // The mount point names the "drive" the target is on.
    std::string drive = MountPointOf(setup_.TargetFolder);
    // With no mount point found, the target folder itself names the drive in the caption.
    if (drive.empty()) drive = setup_.TargetFolder;
    double freeBytes = 0;
    double totalBytes = 0;
    std::string caption;
    // A result of 0 means success, and the free bytes are shown. Any other result gives the other
    // caption, which names only the drive.
    if (services_.disk->GetDiskFreeSpace(setup_.TargetFolder, freeBytes, totalBytes) == 0) {
        caption = GetText(159) + " " + drive + ": " + FormatBytesAndMB(freeBytes, false);
    } else {
        caption = GetText(158) + " " + drive + ".";
    }
    lblFreeSpace->setText(QString::fromStdString(caption));
    lblFreeSpace->show();
}

void MainWindow::AskToClearTargetFolder(const std::string& errDescription) {
    const std::string text =
        GetText(79) + " " + setup_.TargetFolder + "\n" + errDescription + "\n\n" + GetText(82);
    // The default answer is Yes. After clearing, the refresh sees an empty target and takes its
    // empty branch, so the question cannot repeat.
    if (!AskYes(text, GetText(59), MessageIcon::None, MessageAnswer::Yes)) return;
    setup_.TargetFolder.clear();
    RefreshTargetFolderDisplay(true);
}

TargetEmptiness MainWindow::ShowTargetEmptinessLabel() {
    const TargetEmptiness target = ShowTargetEmptiness(setup_.TargetFolder);
    lblTargetFolderIsEmpty->setText(QString::fromStdString(target.label));
    // The text is set even with no target, but the label is shown only when a target is set.
    if (!setup_.TargetFolder.empty()) lblTargetFolderIsEmpty->show();
    targetKnownEmpty_ = target.isEmpty;
    return target;
}

void MainWindow::OnEmptyTargetFolderClicked() {
    const TargetEmptiness target = ShowTargetEmptinessLabel();
    // An empty target needs nothing more. Otherwise the user is told it is not empty, and focus
    // moves to the delete-all button.
    if (target.isEmpty) return;
    Ask(TargetNotEmptyMessage(target, std::string(captions::cmdDeleteAllBackupFiles)));
    SetFocusSafely(cmdDeleteAllBackupFiles);
}

}  // namespace tarnwell::ui
