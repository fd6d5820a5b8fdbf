// What the core asks of the main window while it loads a setup or runs an
// operation: message boxes, the decision windows and the window's reactions.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/OperationRunner.h"
#include "ui/Dialogs.h"
#include "ui/WindowTools.h"
#include "ui/frmConfirmOperation.h"
#include "ui/frmERFO.h"
#include "ui/frmMain.h"
#include "ui/frmSourceFileEarlier.h"

namespace tarnwell::ui {

MessageAnswer frmMain::Ask(const Message& message) {
    return interaction_.Ask(message);
}

void frmMain::Beep(int frequencyHz, int durationMs) {
    interaction_.Beep(frequencyHz, durationMs);
}

void frmMain::Notify(const std::string& text, const std::string& title, MessageIcon icon) {
    const Message notice = Notice(text, title, icon);
    Ask(notice);
}

bool frmMain::AskYes(const std::string& text, const std::string& title, MessageIcon icon,
                     MessageAnswer defaultAnswer) {
    const Message question = YesNoQuestion(text, title, defaultAnswer, icon);
    return Ask(question) == MessageAnswer::Yes;
}

OlderFileAnswer frmMain::AskOlderFile(const std::string& title, const std::string& text) {
    return sourceFileEarlier_->Ask(QString::fromStdString(title), QString::fromStdString(text));
}

ReportFileAnswer frmMain::AskExistingReportFile() {
    const ReportFileAnswer answer = erfo_->Ask();
    if (answer == ReportFileAnswer::DisableOutput) {
        setup_.DisableOutputToFile = 1;
        chkDisableOutputToFile->setChecked(true);
    }
    return answer;
}

bool frmMain::ConfirmOperation(OperationKind kind, const Setup& setup, bool overwriteBeforeDelete,
                               const IncludedCount* count) {
    const bool confirmed = confirmOperation_->Ask(kind, setup, overwriteBeforeDelete, count);
    if (!confirmed && kind == OperationKind::DeleteTargetFiles) {
        // A declined deletion leaves the target folder box in its plain font.
        QFont font = txbDirectory[1]->font();
        font.setBold(false);
        txbDirectory[1]->setFont(font);
    }
    return confirmed;
}

void frmMain::SpecifyReportFile(Setup&) {
    ChooseReportFile();
}

void frmMain::ClearSetupFileDisplay() {
    txbSetupFile->clear();
    txbSetupFile->hide();
    lblSelectedSetup->hide();
}

void frmMain::RefreshFolderDisplays() {
    RefreshControlsFromSetup();
    RefreshSourceFolderDisplay();
    RefreshTargetFolderDisplay();
}

// operationRunning_ is the inverse of enabled, so it is true exactly while the main controls are
// disabled for a run. Disabling also hides the empty-target and free-space labels. The call after
// that does not bring them back.
void frmMain::SetMainControlsEnabled(bool enabled) {
    operationRunning_ = !enabled;
    if (!enabled) {
        lblTargetFolderIsEmpty->hide();
        lblFreeSpace->hide();
    }
    // Frames stay enabled: "Quit" lives in one and stays usable.
    SetControlsEnabled(controlsArea_, enabled, false, true, true);
    // Quit is set enabled after the bulk call, whatever that call left it as, so a run can always
    // be left.
    cmdQuit->setEnabled(true);
    if (enabled) {
        // On enabling, these three boxes are set after the bulk call so that their own rules win.
        // The two pause boxes are usable only when detailed reports are not suppressed. The
        // disable-output box is usable only when a report file path is set.
        chkPauseAfterFirstCopy->setEnabled(!setup_.SuppressDetailedReports);
        chkPauseAfterFirstDelete->setEnabled(!setup_.SuppressDetailedReports);
        chkDisableOutputToFile->setEnabled(!setup_.ReportFile.empty());
    }
}

void frmMain::ShowCheckingNotice(bool show) {
    QLabel* notice = lblWarningReFilesInUse;
    if (show) {
        // Caption, font, palette and visibility are saved here and put back by the false call.
        // Calls must pair: a second true call before a false one would save the checking state
        // itself.
        savedNotice_ = {notice->text(), notice->font(), notice->palette(), notice->isVisible()};
        const QFont font = RelativeFont(notice->font(), 10);
        QPalette palette = notice->palette();
        palette.setColor(QPalette::WindowText, ReadableText(palette, QColor(255, 0, 0)));
        notice->setText("Now checking for file existence ...");
        notice->setFont(font);
        notice->setPalette(palette);
        notice->show();
        // repaint paints at once rather than waiting for the event loop, so the notice is on
        // screen before control returns to the caller.
        notice->repaint();
    } else {
        notice->setText(savedNotice_.caption);
        notice->setFont(savedNotice_.font);
        notice->setPalette(savedNotice_.palette);
        notice->setVisible(savedNotice_.visible);
    }
}

void frmMain::AskAboutMissingTarget(const std::string& text) {
    AskToClearTargetFolder(text);
}

void frmMain::ShowIncludedFolder(int index) {
    // The setup is pushed into the controls first, so the combo box holds the current folder list
    // before the index is chosen.
    RefreshControlsFromSetup();
    cboIncludedFolders->setCurrentIndex(index);
}

void frmMain::ShowMultipleBackupWithoutSetupsFolder() {
    cmdMultipleBackup->setEnabled(true);
    cmdClearFolder[3]->hide();
}

}  // namespace tarnwell::ui
