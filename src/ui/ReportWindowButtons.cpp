// The report window's buttons while an operation runs and afterwards: pause,
// continue, cancel and close through the operation's ReportControls, the
// holds that block the operation, the event pump and the clipboard.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <chrono>

#include "platform/Clock.h"
#include "report/ReportControls.h"
#include "setup/ProgramText.h"
#include "ui/MainWindowPlaces.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

// Program text ids for the Copy button's caption: 112 when the whole report is copied, 113 when
// only the selected text is.
constexpr int kCopyReportTextId = 112;
constexpr int kCopySelectionTextId = 113;
// Window events are let run at most this often while an operation reports.
constexpr qint64 kPumpIntervalMs = 20;

}  // namespace

// The Pause button is hidden during the wait so it cannot be pressed while the sleep blocks, and
// it gets back the visibility it had before.
void ReportWindow::HoldBeforeEmptying(int seconds) {
    const bool pauseShown = !cmdPauseContinue->isHidden();
    cmdPauseContinue->hide();
    ShowPendingLabels();
    if (isVisible()) repaint();
    // The sleep below blocks the event loop, so pending drawing has to happen here or the window
    // would show stale labels for the whole wait.
    QCoreApplication::processEvents();
    clock_.Sleep(std::chrono::seconds(seconds));
    // Back as it was: a cancelled operation keeps its Pause button hidden.
    cmdPauseContinue->setVisible(pauseShown);
}

void ReportWindow::HoldForPause() {
    // Returns at once unless the operation is paused; otherwise the nested loop below keeps the
    // operation's call from returning until EndPauseIfContinued quits it.
    if (controls_ == nullptr || !controls_->Paused()) return;
    ShowPendingLabels();
    QEventLoop loop;
    // The outer loop is saved and put back so that pauses nested inside a pause end innermost
    // first.
    QEventLoop* const outer = pauseLoop_;
    pauseLoop_ = &loop;
    loop.exec();
    pauseLoop_ = outer;
    if (isVisible()) repaint();
}

void ReportWindow::EndPauseIfContinued() {
    // Only the innermost pause loop is quit; missing controls count as not paused, so a pause also
    // ends once the controls are gone.
    if (pauseLoop_ != nullptr && (controls_ == nullptr || !controls_->Paused())) pauseLoop_->quit();
}

void ReportWindow::PumpEvents() {
    // The first call always runs, since the timer is not yet started; with calls 5 ms apart,
    // events run on about every fourth call.
    if (pumpTimer_.isValid() && pumpTimer_.elapsed() < kPumpIntervalMs) return;
    pumpTimer_.start();
    ShowPendingLabels();
    QCoreApplication::processEvents();
}

void ReportWindow::OnPauseContinueClicked() {
    if (controls_ == nullptr) return;
    if (controls_->Paused()) {
        // Continue hands over the check box's state first; EndPauseIfContinued then quits the
        // pause loop only if Paused() has turned false.
        controls_->PressContinue(chkSuppressDisplayOfReport->isChecked());
        EndPauseIfContinued();
    } else {
        // Holds the operation (which called the event pump) until Continue or Cancel.
        controls_->PressPause();
    }
    if (isVisible()) repaint();
}

void ReportWindow::OnCancelCloseClicked() {
    // Without controls the button only closes; otherwise PressCancelClose decides, and false means
    // this press cancelled the running operation, so the window stays up.
    const bool close = controls_ == nullptr || controls_->PressCancelClose();
    if (!close) emit operationCancelled();
    // Cancelling also ends a pause, so that the held operation can return and see the cancel.
    EndPauseIfContinued();
    chkSuppressDisplayOfReport->hide();
    if (!close) return;
    hide();
    if (mainWindow_ == nullptr) return;
    // After closing, the main window's report-screen control is enabled again.
    if (auto* reportScreen = mainWindow_->findChild<QWidget*>(MainControl::kReportScreen))
        reportScreen->setEnabled(true);
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    OnUnload();
    QWidget::closeEvent(event);
}

void ReportWindow::OnUnload() {
    // The close box always emits operationCancelled and ends a pause, whether or not an operation
    // runs.
    if (controls_ != nullptr) controls_->CloseBox();
    emit operationCancelled();
    EndPauseIfContinued();
}

void ReportWindow::SetCopyCaption(int textId) {
    cmdCopyToClipboard->setText(QString::fromStdString(GetText(textId)));
    AssignMnemonics({cmdCopyToClipboard, cmdPauseContinue, cmdCancelClose});
}

void ReportWindow::OnCopyToClipboardClicked() {
    // With an empty report nothing is copied, but focus still moves to Cancel/Close.
    if (textLength_ > 0) {
        const QTextCursor caret = txbText->textCursor();
        const QString copied =
            caret.hasSelection() ? caret.selection().toPlainText() : txbText->toPlainText();
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(copied);
        // After copying, the caption goes back to the whole-report text.
        SetCopyCaption(kCopyReportTextId);
    }
    SetFocusSafely(cmdCancelClose);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the viewport is acted on, since that is where a selection
    // ends; the event is passed on either way.
    if (watched == txbText->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnTextClicked();
    }
    return QWidget::eventFilter(watched, event);
}

void ReportWindow::OnTextClicked() {
    // While Copy is disabled its caption is left as it is.
    if (!cmdCopyToClipboard->isEnabled()) return;
    if (txbText->textCursor().hasSelection()) {
        SetCopyCaption(kCopySelectionTextId);
    } else {
        SetCopyCaption(kCopyReportTextId);
    }
}

void ReportWindow::OnSuppressDisplayOfReportToggled() {
    SetFocusSafely(cmdPauseContinue);
}

}  // namespace tarnwell::ui
