// The report window's placement (in twips, relative to the main window) and
// size, its buttons, and showing the last report again.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextCursor>
#include <algorithm>

#include "report/Report.h"
#include "setup/ProgramText.h"
#include "ui/Dialogs.h"
#include "ui/MainWindowPlaces.h"
#include "ui/ReportWindow.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

// Program text ids and sizes: 21 is the List button's caption while it lists, 111 the no-report
// message, 58 Close; a report over 1000 characters is long; heights and tops are in twips.
constexpr int kListingTextId = 21;
constexpr int kNoReportTextId = 111;
constexpr int kCopyReportTextId = 112;
constexpr int kCloseTextId = 58;
constexpr std::size_t kLongReportLength = 1000;
constexpr int kNormalHeight = 4500;
constexpr int kLongReportTop = 850;
}  // namespace

void ReportWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows from the window system, such as restoring, keep the window where it is;
    // only show() calls place it.
    if (!event->spontaneous()) OnActivate();
}

void ReportWindow::OnActivate() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);

    const QRect main = WindowRectTwips(mainWindow_);
    // The window starts 2000 twips left of the main window and is 4000 wider, so it overhangs it
    // by 2000 on each side; a main window at x=1500 gives -500, which becomes 100.
    int left = main.x() - 2000;
    if (left <= 0) left = 100;
    int width = main.width() + 4000;
    const int screenWidth = Twips::FromPixels(screen()->availableGeometry().width(), this);
    if (width > screenWidth) width = screenWidth - 100;
    // The first showing gives the window its width; after that it keeps the
    // size it has, also one the user gave it. Either way it stays on the screen.
    if (!sized_) resize(Twips::ToPixels(width, this), height());
    const int shownWidth = Twips::FromPixels(frameGeometry().width(), this);
    // The left edge is clamped so the right edge stays on the screen: a 20000-twip screen with a
    // 15000-wide window moves a left of 8000 to 5000.
    left = std::max(0, std::min(left, screenWidth - shownWidth));
    MoveWindowTwips(this, left, WindowRectTwips(this).y());

    // Once the report is longer than the grow length, its enlarged place and height are kept.
    if (textLength_ <= Report::kReportGrowLength) {
        const auto* listButton =
            mainWindow_ == nullptr
                ? nullptr
                : mainWindow_->findChild<QAbstractButton*>(MainControl::kListSubFolders);
        // Listing counts as on when SetListing set it or when the List button shows the listing
        // caption.
        const bool listing = listing_ || (listButton != nullptr &&
                                          PlainCaption(listButton->text()) ==
                                              QString::fromStdString(GetText(kListingTextId)));
        if (listing) {
            // 440 twips below the List button's top, or 720 below the target folder box's top.
            ResizeForm(ControlRectTwips(mainWindow_, MainControl::kListSubFolders).y() + 440,
                       kNormalHeight);
        } else {
            ResizeForm(ControlRectTwips(mainWindow_, MainControl::kTargetFolderBox).y() + 720,
                       kNormalHeight);
        }
    }
    // This is set only after ResizeForm has run, because ResizeForm resizes unconditionally while
    // sized_ is still false.
    sized_ = true;

    // These two labels and the check box are hidden at every showing; the operation shows them
    // again when it needs them.
    lblBytesCopied->hide();
    lblFreeSpace->hide();
    SetFocusSafely(cmdPauseContinue);
    chkSuppressDisplayOfReport->hide();
}

void ReportWindow::ResizeForm(int top, int height) {
    // Only the top follows the main window; the left edge is the one OnActivate set.
    MoveWindowTwips(this, WindowRectTwips(this).x(), WindowRectTwips(mainWindow_).y() + top);
    // Grows to the height asked for; never shrinks below a size already reached.
    const int wanted = std::max(Twips::ToPixels(height, this), minimumSizeHint().height());
    // The height is never below what the layout needs; a window already 6000 twips high keeps that
    // when 4500 is asked for.
    if (!sized_ || wanted > this->height()) resize(width(), wanted);
}

void ReportWindow::SetButtons(const ReportButtons& buttons) {
    // The operation starts or ends: the labels as it left them.
    ShowPendingLabels();
    SetReportButtons(buttons);
}

void ReportWindow::SetReportButtons(const ReportButtons& buttons) {
    if (buttons.showCopy) {
        cmdCopyToClipboard->setText(QStringLiteral("Copy to clipboard"));
        cmdCopyToClipboard->show();
    } else {
        cmdCopyToClipboard->hide();
    }

    if (buttons.showPause) {
        cmdPauseContinue->setText(QString::fromStdString(buttons.pauseCaption));
        cmdPauseContinue->show();
        chkSuppressDisplayOfReport->setVisible(buttons.showSuppressCheck);
    } else {
        cmdPauseContinue->hide();
        chkSuppressDisplayOfReport->hide();
    }

    if (buttons.showCancel) {
        cmdCancelClose->setText(QString::fromStdString(buttons.cancelCaption));
        cmdCancelClose->show();
    } else {
        cmdCancelClose->hide();
    }

    // Copy is enabled only when there is text, and only while it is shown.
    if (!cmdCopyToClipboard->isHidden()) cmdCopyToClipboard->setEnabled(textLength_ > 0);
    AssignMnemonics({cmdCopyToClipboard, cmdPauseContinue, cmdCancelClose});
    if (isVisible()) repaint();
}

void ReportWindow::EnlargeForLongReport() {
    // 850 twips below the main window's top and 1000 twips shorter than the main window.
    ResizeForm(kLongReportTop, WindowRectTwips(mainWindow_).height() - 1000);
}

void ReportWindow::ShowLastReport(bool suppressDetailedReports) {
    // Without a report, a message is shown, titled with the report-screen button's caption without
    // its mnemonic, or untitled when the button is not found.
    if (textLength_ == 0) {
        const auto* button =
            mainWindow_ == nullptr
                ? nullptr
                : mainWindow_->findChild<QAbstractButton*>(MainControl::kReportScreen);
        Message message;
        message.text = GetText(kNoReportTextId);
        message.title =
            button == nullptr ? std::string() : PlainCaption(button->text()).toStdString();
        Dialogs::ShowMessage(mainWindow_, message);
        return;
    }
    // The finished-report state: Close, no Pause, and Copy enabled.
    cmdCancelClose->setText(QString::fromStdString(GetText(kCloseTextId)));
    cmdCancelClose->show();
    cmdPauseContinue->hide();
    SetCopyCaption(kCopyReportTextId);  // gives the buttons their mnemonics
    cmdCopyToClipboard->setEnabled(true);
    cmdCopyToClipboard->show();
    // A long report enlarges the window unless detailed reports are suppressed.
    if (!suppressDetailedReports && textLength_ > kLongReportLength) {
        EnlargeForLongReport();
    }
    // The caret goes to the start so that the report is shown from its beginning.
    QTextCursor caret = txbText->textCursor();
    caret.movePosition(QTextCursor::Start);
    txbText->setTextCursor(caret);
    ShowWindow();
}

void ReportWindow::ShowWindow() {
    // A minimized window is restored before show; raise and activateWindow bring it in front of
    // the main window.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

}  // namespace tarnwell::ui
