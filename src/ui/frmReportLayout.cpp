// The report window's placement and sizes (in twips, relative to the main
// window), its button rows, and showing the last report again.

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
#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "ui/frmReport.h"

namespace tarnwell::ui {
namespace {

// These ids are looked up with GetText. The 112 and 58 texts become button captions; 111 is the
// body of the "no report" message; the 21 text is compared with the list button's caption.
constexpr int kListingTextId = 21;
constexpr int kNoReportTextId = 111;
constexpr int kCopyReportTextId = 112;
constexpr int kCopyReportWidth = 2115;
constexpr int kCloseTextId = 58;
// A report longer than this many characters makes ShowLastReport enlarge the window.
constexpr std::size_t kLongReportLength = 1000;
constexpr int kNormalHeight = 4500;
constexpr int kLongReportTop = 850;
const QString kCancelOperation = QStringLiteral("Cancel operation");

void SetLeftTwips(QWidget* control, int left) {
    // Each helper reads the control's current rectangle in twips and changes only one of its
    // values.
    const QRect rect = RectTwips(control);
    SetRectTwips(control, left, rect.y(), rect.width(), rect.height());
}

void SetTopTwips(QWidget* control, int top) {
    const QRect rect = RectTwips(control);
    SetRectTwips(control, rect.x(), top, rect.width(), rect.height());
}

void SetWidthTwips(QWidget* control, int width) {
    const QRect rect = RectTwips(control);
    SetRectTwips(control, rect.x(), rect.y(), width, rect.height());
}

}  // namespace

void frmReport::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows started by the program run Form_Activate. Spontaneous show events from the window
    // system, such as restoring, do not lay the window out again.
    if (!event->spontaneous()) Form_Activate();
}

void frmReport::Form_Activate() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);

    const QRect main = WindowRectTwips(mainWindow_);
    // The window overhangs the main window by 2000 twips on each side, because it is 4000 twips
    // wider. A left edge at or below 0 becomes 100. For example, a main window at x 1500 gives
    // -500, which becomes 100.
    int left = main.x() - 2000;
    if (left <= 0) left = 100;
    int width = main.width() + 4000;
    const int screenWidth = Twips::FromPixels(screen()->availableGeometry().width(), this);
    // The width is capped at the screen's available width minus 100 twips.
    if (width > screenWidth) width = screenWidth - 100;
    MoveWindowTwips(this, left, WindowRectTwips(this).y());
    resize(Twips::ToPixels(width, this), height());
    // The text box keeps the constructor's margins: the window width minus twice its left edge,
    // minus 220.
    SetWidthTwips(txbText, width - 2 * RectTwips(txbText).x() - 220);

    // Only a report no longer than Report::kReportGrowLength gets its height reset here. A longer
    // one keeps the height it has, for example from EnlargeForLongReport.
    if (textLength_ <= Report::kReportGrowLength) {
        const auto* listButton =
            mainWindow_ == nullptr
                ? nullptr
                : mainWindow_->findChild<QAbstractButton*>(MainControl::kListSubFolders);
        // A listing is recognised either from the flag or from the list button's caption matching
        // text 21. A listing places the window 440 twips below the list button, any other report
        // 720 twips below the target folder box, both 4500 twips high.
        const bool listing =
            listing_ || (listButton != nullptr &&
                         listButton->text() == QString::fromStdString(GetText(kListingTextId)));
        if (listing) {
            ResizeForm(ControlRectTwips(mainWindow_, MainControl::kListSubFolders).y() + 440,
                       kNormalHeight);
        } else {
            ResizeForm(ControlRectTwips(mainWindow_, MainControl::kTargetFolderBox).y() + 720,
                       kNormalHeight);
        }
    }

    PlaceLabels();
    lblBytesCopied->hide();
    lblFreeSpace->hide();
    SetReportButtons2();
    SetFocusSafely(cmdPauseContinue);
    chkSuppressDisplayOfReport->hide();
}

void frmReport::PlaceLabels() {
    const QRect text = RectTwips(txbText);
    const int textRight = text.x() + text.width();
    SetLeftTwips(cmdCancelClose, textRight - RectTwips(cmdCancelClose).width());
    SetLeftTwips(lblFreeSpace, textRight - RectTwips(lblFreeSpace).width());
    // The file name label runs to 120 twips from the window's right edge, wherever it starts.
    const int width = Twips::FromPixels(this->width(), this);
    SetWidthTwips(lblSourceDirpath, width - 240);
    SetWidthTwips(lblTargetDirpath, width - 240);
    SetWidthTwips(lblFileName, width - 120 - RectTwips(lblFileName).x());
}

void frmReport::ResizeForm(int top, int height) {
    // top is measured from the main window's top edge, not from the screen.
    MoveWindowTwips(this, WindowRectTwips(this).x(), WindowRectTwips(mainWindow_).y() + top);
    resize(width(), Twips::ToPixels(height, this));

    const QRect text = RectTwips(txbText);
    // The text box leaves 1400 twips below it for the labels and buttons, and never goes below 0.
    // For example, a height of 4500 with the box at 900 gives 2200, the constructor's size.
    const int textHeight = std::max(0, height - text.y() - 1400);
    SetRectTwips(txbText, text.x(), text.y(), text.width(), textHeight);
    SetTopTwips(lblBytesCopied, text.y() + textHeight + 100);
    SetTopTwips(lblFreeSpace, text.y() + textHeight + 100);

    const QRect pause = RectTwips(cmdPauseContinue);
    // The pause button is centred in the current width. The suppress box is then placed 100 twips
    // to its right, on the same line.
    SetLeftTwips(cmdPauseContinue, (Twips::FromPixels(width(), this) - pause.width()) / 2);
    const QRect centred = RectTwips(cmdPauseContinue);
    SetRectTwips(chkSuppressDisplayOfReport, centred.x() + centred.width() + 100, centred.y(),
                 RectTwips(chkSuppressDisplayOfReport).width(),
                 RectTwips(chkSuppressDisplayOfReport).height());
}

void frmReport::SetReportButtons2() {
    const QRect bytes = RectTwips(lblBytesCopied);
    // The button row sits 100 twips below the bytes label. The label's rectangle sets this even
    // while the label is hidden.
    const int top = bytes.y() + bytes.height() + 100;
    SetTopTwips(cmdCopyToClipboard, top);
    SetTopTwips(cmdPauseContinue, top);
    SetTopTwips(cmdCancelClose, top);
    const QRect pause = RectTwips(cmdPauseContinue);
    SetLeftTwips(chkSuppressDisplayOfReport, pause.x() + pause.width() + 100);
    SetTopTwips(chkSuppressDisplayOfReport, top);
    // The progress row is placed again, because it hangs under the buttons that just moved.
    PlaceProgressRow();
}

void frmReport::PlaceProgressRow() {
    constexpr int kGap = 60;
    constexpr int kRowHeight = 300;
    const QRect text = RectTwips(txbText);
    const QRect buttons = RectTwips(cmdPauseContinue);
    const int top = buttons.y() + buttons.height() + kGap;
    // The bar takes two fifths of the text width and the label takes the rest, after a 120-twip
    // gap. For example, 8540 gives a 3416-twip bar and a 5004-twip label.
    const int barWidth = text.width() * 2 / 5;
    SetRectTwips(barProgress, text.x(), top, barWidth, kRowHeight);
    SetRectTwips(lblProgress, text.x() + barWidth + 120, top, text.width() - barWidth - 120,
                 kRowHeight);
}

void frmReport::SetButtons(const ReportButtons& buttons) {
    SetReportButtons(buttons);
}

void frmReport::SetReportButtons(const ReportButtons& buttons) {
    if (buttons.showCopy) {
        cmdCopyToClipboard->setText(QStringLiteral("Copy to clipboard"));
        SetWidthTwips(cmdCopyToClipboard, 2000);
        cmdCopyToClipboard->show();
    } else {
        cmdCopyToClipboard->hide();
    }

    if (buttons.showPause) {
        cmdPauseContinue->setText(QString::fromStdString(buttons.pauseCaption));
        SetLeftTwips(cmdPauseContinue,
                     (Twips::FromPixels(width(), this) - RectTwips(cmdPauseContinue).width()) / 2);
        cmdPauseContinue->show();
        chkSuppressDisplayOfReport->setVisible(buttons.showSuppressCheck);
    } else {
        cmdPauseContinue->hide();
        chkSuppressDisplayOfReport->hide();
    }

    if (buttons.showCancel) {
        const QString caption = QString::fromStdString(buttons.cancelCaption);
        cmdCancelClose->setText(caption);
        // "Cancel operation" gets 2000 twips and any other caption 1000. Either way the right edge
        // stays lined up with the text box.
        SetWidthTwips(cmdCancelClose, caption == kCancelOperation ? 2000 : 1000);
        const QRect text = RectTwips(txbText);
        SetLeftTwips(cmdCancelClose, text.x() + text.width() - RectTwips(cmdCancelClose).width());
        cmdCancelClose->show();
    } else {
        cmdCancelClose->hide();
    }

    // The row is placed again after the widths change. The copy button can be used only while the
    // report has text.
    SetReportButtons2();
    if (!cmdCopyToClipboard->isHidden()) cmdCopyToClipboard->setEnabled(textLength_ > 0);
    if (isVisible()) repaint();
}

void frmReport::EnlargeForLongReport() {
    // The window starts 850 twips below the main window's top and is 1000 twips shorter than the
    // main window.
    ResizeForm(kLongReportTop, WindowRectTwips(mainWindow_).height() - 1000);
    SetReportButtons2();
}

void frmReport::ShowLastReport(bool suppressDetailedReports) {
    // With an empty report, a message shows text 111, titled with the report button's caption (or
    // no title if that button is not found). The window itself is not shown.
    if (textLength_ == 0) {
        const auto* button =
            mainWindow_ == nullptr
                ? nullptr
                : mainWindow_->findChild<QAbstractButton*>(MainControl::kReportScreen);
        Message message;
        message.text = GetText(kNoReportTextId);
        message.title = button == nullptr ? std::string() : button->text().toStdString();
        Dialogs::ShowMessage(mainWindow_, message);
        return;
    }
    cmdCancelClose->setText(QString::fromStdString(GetText(kCloseTextId)));
    cmdCancelClose->show();
    cmdPauseContinue->hide();
    SetCopyCaption(kCopyReportTextId, kCopyReportWidth);
    cmdCopyToClipboard->setEnabled(true);
    cmdCopyToClipboard->show();
    // The window grows only when detailed reports are not suppressed and the report is over 1000
    // characters.
    if (!suppressDetailedReports && textLength_ > kLongReportLength) {
        ResizeForm(kLongReportTop, WindowRectTwips(mainWindow_).height() - 1000);
        SetReportButtons2();
    }
    QTextCursor caret = txbText->textCursor();
    // The caret goes to the start, so reading begins at the top of the report.
    caret.movePosition(QTextCursor::Start);
    txbText->setTextCursor(caret);
    ShowWindow();
}

void frmReport::ShowWindow() {
    // A minimised window is restored first, then shown, raised and activated.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

}  // namespace tarnwell::ui
