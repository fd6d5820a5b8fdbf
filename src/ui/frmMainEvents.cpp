// Which handler each control calls, hover focus, clicks on the path boxes and
// the close box.

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/OperationRunner.h"
#include "ui/WindowTools.h"
#include "ui/frmMain.h"
#include "ui/frmPopUp.h"
#include "ui/frmReport.h"

namespace tarnwell::ui {

void frmMain::ConnectControls() {
    for (int i = 0; i < 3; ++i) {
        connect(cmdSpecifyDirectory[i], &QPushButton::clicked, this, [this, i] {
            if (!DialogJustClosed) cmdSpecifyDirectory_MouseUp(i);
        });
    }
    for (int i = 0; i < 5; ++i) {
        connect(cmdClearFolder[i], &QPushButton::clicked, this,
                [this, i] { cmdClearFolder_Click(i); });
    }
    ConnectSetupMenus();
    OnRelease(cmdSelectSubfolders, &frmMain::cmdSelectSubfolders_MouseUp);
    OnRelease(cmdListSubFolders, &frmMain::cmdListSubFolders_MouseUp);
    OnRelease(cmdCreateSubFolder, &frmMain::cmdCreateSubFolder_MouseUp);
    OnRelease(cmdCheckBackupState, &frmMain::cmdCheckBackupState_MouseUp);
    OnRelease(cmdBackupAllFiles, &frmMain::cmdBackupAllFiles_MouseUp);
    OnRelease(cmdBackupModifiedFiles, &frmMain::cmdBackupModifiedFiles_MouseUp);
    OnRelease(cmdReportScreen, &frmMain::cmdReportScreen_MouseUp);
    OnRelease(cmdReportFile, &frmMain::cmdReportFile_MouseUp);
    OnRelease(cmdHelp, &frmMain::cmdHelp_MouseUp);
    OnRelease(cmdQuit, &frmMain::cmdQuit_MouseUp);
    ConnectMultipleBackup();
    ConnectDeleteCommand();
    connect(cmdRemoveSubfolder, &QPushButton::clicked, this, &frmMain::cmdRemoveSubfolder_Click);
    connect(cmdEmptyTargetFolder, &QPushButton::clicked, this,
            &frmMain::cmdEmptyTargetFolder_Click);
    connect(chkIncludeSubfolders, &QCheckBox::clicked, this, &frmMain::chkIncludeSubfolders_Click);
    connect(chkSuppressDetailedReports, &QCheckBox::clicked, this,
            &frmMain::chkSuppressDetailedReports_Click);
    connect(cboIncludedFolders, &QComboBox::activated, this, &frmMain::cboIncludedFolders_Click);
    connect(txbFileExtension, &QLineEdit::editingFinished, this,
            &frmMain::txbFileExtension_LostFocus);
    connect(txbExcludedFilepaths, &QLineEdit::editingFinished, this,
            &frmMain::txbExcludedFilepaths_LostFocus);
    connect(&Clock, &QTimer::timeout, this, &frmMain::Clock_Timer);
    connect(&Clock2, &QTimer::timeout, this, &frmMain::Clock2_Timer);

    for (QLineEdit* box : {txbDirectory[0], txbDirectory[1], txbDirectory[2], txbReportFile})
        box->installEventFilter(this);
    for (QPushButton* button : controlsArea_->findChildren<QPushButton*>())
        button->installEventFilter(this);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        // The mouse over a button gives it the focus; "Display report screen"
        // only while the report window is not up. The focus moves only from
        // another button (or from nowhere): a text box, list or combo box
        // keeps it, with whatever was typed into it.
        auto* button = qobject_cast<QPushButton*>(watched);
        const QWidget* focused = focusWidget();
        const bool fromButton = focused == nullptr || qobject_cast<const QAbstractButton*>(focused);
        if (button && fromButton && (button != cmdReportScreen || !reportWindow_->isVisible()))
            SetFocusSafely(button);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == popUp_->lblMessage) popUpClicked_ = true;
        for (int i = 0; i < 3; ++i) {
            if (watched == txbDirectory[i]) txbDirectory_MouseUp(i);
        }
        if (watched == txbReportFile && !DialogJustClosed) cmdReportFile_MouseUp();
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The close box ends the program at once, without saving; a running
    // operation is cancelled first when the user agrees, otherwise it goes on.
    if (!ConfirmQuitDuringRun()) {
        event->ignore();
        return;
    }
    event->accept();
    emit ended();
}

}  // namespace tarnwell::ui
