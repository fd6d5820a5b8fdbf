// The main window's keyboard: tab order in the screen's order, mnemonics on
// the buttons, Enter on the focused button, Escape closing an open setup
// menu, and the shortcuts F1 (help), Ctrl+Q (quit), Ctrl+O and Ctrl+S (load
// and save a setup file through the setup menus).

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "ui/MainWindow.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {

QList<QWidget*> MainWindow::ControlsInScreenOrder() const {
    return {
        // The folder rows, left to right and top to bottom.
        cmdSpecifyDirectory[0], txbDirectory[0], cmdClearFolder[0], cmdSelectSubfolders,
        cboIncludedFolders, cmdRemoveSubfolder, chkExcludeFilesInSourceFolder, chkIncludeSubfolders,
        cmdSpecifyDirectory[1], txbDirectory[1], cmdEmptyTargetFolder, cmdClearFolder[1],
        cmdCreateSubFolder, txbExcludedFilepaths, cmdClearFolder[2], cmdReportFile, txbReportFile,
        cmdClearFolder[4], txbSetupFile, cmdSpecifyDirectory[2], txbDirectory[2], cmdClearFolder[3],
        // The option rows beside the command frame.
        txbFileExtension, chkWarnIfEarlier, chkWarnIfSmaller, cboPercent,
        chkSuppressDetailedReports, chkPauseAfterFirstCopy, chkPauseAfterFirstDelete,
        chkOverwriteDeletedFiles, chkDisableOutputToFile, chkSaveSetupOnQuit,
        // The command frame, top to bottom.
        cmdSetup, cmdListSubFolders, cmdCheckBackupState, cmdBackupAllFiles, cmdBackupModifiedFiles,
        cboModifiedSince, cmdDeleteAllBackupFiles, cmdReportScreen, cmdUseMultipleBackup,
        cmdMultipleBackup, cmdHelp, cmdQuit,
        // The setup menus, which open over the option rows.
        cmdLoadSetup, cmdSaveSetup, cmdClearSetup, cmdRestoreSetup, cmdKeepSetup,
        cmdSaveSetupForNextRun, cmdSaveSetupAsOperationFile, cmdSaveSetupInBothWays,
        cmdDontSaveSetup};
}

void MainWindow::ConnectKeyboard() {
    const QList<QWidget*> order = ControlsInScreenOrder();
    ChainTabOrder(order);

    // The commands choose their letters first, then the folder rows.
    QList<QAbstractButton*> commands;
    QList<QAbstractButton*> others;
    for (QWidget* control : order) {
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            (fraMenu->isAncestorOf(button) ? commands : others).append(button);
            // Enter presses the focused button, as Space does.
            button->setAutoDefault(true);
        }
    }
    const QList<QAbstractButton*> buttons = commands + others;
    AssignMnemonics(buttons);

    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    // click() does nothing for a disabled button, so a key is refused where
    // the button is (an open setup menu disables the command frame).
    shortcut(QKeySequence(Qt::Key_F1), [this] { cmdHelp->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { cmdQuit->click(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenSetupFileByKey(true); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { OpenSetupFileByKey(false); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { CloseSetupMenuByKey(); });
}

void MainWindow::OpenSetupFileByKey(bool load) {
    if (DialogJustClosed || !cmdSetup->isEnabled() || !cmdSetup->isVisible()) return;
    // The path a mouse takes: Setup, then Load or Save, then the setup file.
    cmdSetup->click();
    if (!fraSetup->isVisible()) return;
    (load ? cmdLoadSetup : cmdSaveSetup)->click();
    cmdSaveSetupAsOperationFile->click();
}

void MainWindow::CloseSetupMenuByKey() {
    if (fraSetup->isVisible()) {
        cmdKeepSetup->click();
    } else if (fraSaveSetup->isVisible()) {
        // "Not now" of either mode.
        (cmdDontSaveSetup->isVisible() ? cmdDontSaveSetup : cmdSaveSetupInBothWays)->click();
    }
}

}  // namespace tarnwell::ui
