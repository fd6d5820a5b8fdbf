// Which handler each control calls, hover focus, clicks on the path boxes and
// the close box.

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/OperationRunner.h"
#include "ui/MainWindow.h"
#include "ui/PopUpWindow.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {

void MainWindow::ConnectControls() {
    for (int i = 0; i < 3; ++i) {
        connect(cmdSpecifyDirectory[i], &QPushButton::clicked, this, [this, i] {
            if (!DialogJustClosed) OnSpecifyDirectoryClicked(i);
        });
    }
    for (int i = 0; i < 5; ++i) {
        connect(cmdClearFolder[i], &QPushButton::clicked, this,
                [this, i] { OnClearFolderClicked(i); });
    }
    ConnectSetupMenus();
    OnRelease(cmdSelectSubfolders, &MainWindow::OnSelectSubfoldersClicked);
    OnRelease(cmdListSubFolders, &MainWindow::OnListSubFoldersClicked);
    OnRelease(cmdCreateSubFolder, &MainWindow::OnCreateSubFolderClicked);
    OnRelease(cmdCheckBackupState, &MainWindow::OnCheckBackupStateClicked);
    OnRelease(cmdBackupAllFiles, &MainWindow::OnBackupAllFilesClicked);
    OnRelease(cmdBackupModifiedFiles, &MainWindow::OnBackupModifiedFilesClicked);
    OnRelease(cmdReportScreen, &MainWindow::OnReportScreenClicked);
    OnRelease(cmdReportFile, &MainWindow::OnReportFileClicked);
    OnRelease(cmdHelp, &MainWindow::OnHelpClicked);
    OnRelease(cmdQuit, &MainWindow::OnQuitClicked);
    ConnectMultipleBackup();
    ConnectDeleteCommand();
    connect(cmdRemoveSubfolder, &QPushButton::clicked, this, &MainWindow::OnRemoveSubfolderClicked);
    connect(cmdEmptyTargetFolder, &QPushButton::clicked, this,
            &MainWindow::OnEmptyTargetFolderClicked);
    connect(chkIncludeSubfolders, &QCheckBox::clicked, this,
            &MainWindow::OnIncludeSubfoldersToggled);
    connect(chkSuppressDetailedReports, &QCheckBox::clicked, this,
            &MainWindow::OnSuppressDetailedReportsToggled);
    connect(cboIncludedFolders, &QComboBox::activated, this, &MainWindow::OnIncludedFoldersChosen);
    connect(txbFileExtension, &QLineEdit::editingFinished, this,
            &MainWindow::OnFileExtensionFocusLost);
    connect(txbExcludedFilepaths, &QLineEdit::editingFinished, this,
            &MainWindow::OnExcludedFilepathsFocusLost);
    connect(&Clock, &QTimer::timeout, this, &MainWindow::OnClockTick);
    connect(&Clock2, &QTimer::timeout, this, &MainWindow::OnClock2Tick);

    for (QLineEdit* box : {txbDirectory[0], txbDirectory[1], txbDirectory[2], txbReportFile})
        box->installEventFilter(this);
    for (QPushButton* button : controlsArea_->findChildren<QPushButton*>())
        button->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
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
            if (watched == txbDirectory[i]) OnDirectoryClicked(i);
        }
        if (watched == txbReportFile && !DialogJustClosed) OnReportFileClicked();
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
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
