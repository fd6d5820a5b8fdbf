// What the core asks of the main window while it loads a setup or runs an
// operation: message boxes, the decision windows and the window's reactions.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/OperationRunner.h"
#include "ui/ConfirmationWindow.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"
#include "ui/OlderFileWindow.h"
#include "ui/ReportFileOptionsWindow.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {

// Every message box goes through interaction_; Notify and AskYes only build a Message and pass it
// here.
MessageAnswer MainWindow::Ask(const Message& message) {
    return interaction_.Ask(message);
}

void MainWindow::Beep(int frequencyHz, int durationMs) {
    interaction_.Beep(frequencyHz, durationMs);
}

void MainWindow::Notify(const std::string& text, const std::string& title, MessageIcon icon) {
    const Message notice = Notice(text, title, icon);
    // The answer to a notice is not used.
    Ask(notice);
}

bool MainWindow::AskYes(const std::string& text, const std::string& title, MessageIcon icon,
                        MessageAnswer defaultAnswer) {
    const Message question = YesNoQuestion(text, title, defaultAnswer, icon);
    // Any answer other than Yes counts as false.
    return Ask(question) == MessageAnswer::Yes;
}

OlderFileAnswer MainWindow::AskOlderFile(const std::string& title, const std::string& text) {
    return sourceFileEarlier_->Ask(QString::fromStdString(title), QString::fromStdString(text));
}

ReportFileAnswer MainWindow::AskExistingReportFile() {
    // Choosing to disable output also sets the setup flag and ticks the check box, so the screen
    // and setup_ agree after the dialog.
    const ReportFileAnswer answer = erfo_->Ask();
    if (answer == ReportFileAnswer::DisableOutput) {
        setup_.DisableOutputToFile = 1;
        chkDisableOutputToFile->setChecked(true);
    }
    return answer;
}

bool MainWindow::ConfirmOperation(OperationKind kind, const Setup& setup,
                                  bool overwriteBeforeDelete, const IncludedCount* count) {
    const bool confirmed = confirmOperation_->Ask(kind, setup, overwriteBeforeDelete, count);
    // A declined deletion resets the bold font on the target folder box.
    if (!confirmed && kind == OperationKind::DeleteTargetFiles) {
        // A declined deletion leaves the target folder box in its plain font.
        QFont font = txbDirectory[1]->font();
        font.setBold(false);
        txbDirectory[1]->setFont(font);
    }
    return confirmed;
}

void MainWindow::SpecifyReportFile(Setup&) {
    ChooseReportFile();
}

void MainWindow::ClearSetupFileDisplay() {
    txbSetupFile->clear();
    txbSetupFile->hide();
    lblSelectedSetup->hide();
}

void MainWindow::RefreshFolderDisplays() {
    RefreshControlsFromSetup();
    RefreshSourceFolderDisplay();
    RefreshTargetFolderDisplay();
}

void MainWindow::SetMainControlsEnabled(bool enabled) {
    // operationRunning_ is always the opposite of enabled; while a run goes on, the target state
    // and free space labels are hidden.
    operationRunning_ = !enabled;
    if (!enabled) {
        lblTargetFolderIsEmpty->hide();
        lblFreeSpace->hide();
    }
    // Frames stay enabled: "Quit" lives in one and stays usable.
    SetControlsEnabled(controlsArea_, enabled, false, true, true);
    // Quit is enabled again after the bulk disable, so it stays usable during an operation.
    cmdQuit->setEnabled(true);
    if (enabled) {
        // When enabling, the two pause boxes depend on detailed reports not being suppressed, and
        // the disable box depends on a report file being set.
        chkPauseAfterFirstCopy->setEnabled(!setup_.SuppressDetailedReports);
        chkPauseAfterFirstDelete->setEnabled(!setup_.SuppressDetailedReports);
        chkDisableOutputToFile->setEnabled(!setup_.ReportFile.empty());
    }
}

void MainWindow::ShowCheckingNotice(bool show) {
    QLabel* notice = lblWarningReFilesInUse;
    if (show) {
        // Showing saves the caption, font, palette and visibility, and hiding restores them
        // exactly, so calls must come in pairs; a second show without a hide would save the
        // checking notice itself.
        savedNotice_ = {notice->text(), notice->font(), notice->palette(), notice->isVisible()};
        const QFont font = RelativeFont(notice->font(), 10);
        QPalette palette = notice->palette();
        palette.setColor(QPalette::WindowText, ReadableText(palette, QColor(255, 0, 0)));
        notice->setText("Now checking for file existence ...");
        notice->setFont(font);
        notice->setPalette(palette);
        notice->show();
        // repaint paints the label at once, before the check that follows gives control back to
        // the event loop.
        notice->repaint();
    } else {
        notice->setText(savedNotice_.caption);
        notice->setFont(savedNotice_.font);
        notice->setPalette(savedNotice_.palette);
        notice->setVisible(savedNotice_.visible);
    }
}

void MainWindow::AskAboutMissingTarget(const std::string& text) {
    AskToClearTargetFolder(text);
}

void MainWindow::ShowIncludedFolder(int index) {
    // The refresh rebuilds the combo box from setup_ first, so the index refers to the current
    // list.
    RefreshControlsFromSetup();
    cboIncludedFolders->setCurrentIndex(index);
}

void MainWindow::ShowMultipleBackupWithoutSetupsFolder() {
    // The multiple backup command is enabled while the clear button of the setups folder row stays
    // hidden.
    cmdMultipleBackup->setEnabled(true);
    cmdClearFolder[3]->hide();
}

}  // namespace tarnwell::ui
