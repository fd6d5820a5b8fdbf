/*
 * Shows a frameless modal message over a window, closed by a click on its text or by a single-shot
 * timer. Every PopUp variant ends in PopUpInForm2. It converts the twip position and size to
 * pixels, offset from the target window's top left frame corner. It grows the height to fit the
 * wrapped text, starts the timer only for a positive interval, and blocks in exec. Stopping the
 * timer after exec keeps a pending timeout from closing a later pop-up.
 */
#include "ui/PopUpWindow.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/Twips.h"

namespace tarnwell::ui {

PopUpWindow::PopUpWindow(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), mainWindow_(mainWindow) {
    setModal(true);
    lblMessage = new QLabel(this);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMessage->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The filter turns a mouse release on the label into closing the window.
    lblMessage->installEventFilter(this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(lblMessage);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &PopUpWindow::OnTimer1Tick);
}

void PopUpWindow::PopUpCenter(const QString& strMessage, int intWidth, int intHeight,
                              int intInterval) {
    // With no main window the rectangle is empty, so both offsets come out negative, half the
    // message's size.
    const QRect main = mainWindow_ ? mainWindow_->frameGeometry() : QRect();
    // Centred inside the main window's frame, measured from its top left corner. Example: frame
    // 12000 twips high, message 3000 high gives top = (12000 - 3000) / 2 = 4500. A message larger
    // than the window gets a negative offset.
    const int intTop =
        static_cast<int>(std::lround((Twips::FromPixels(main.height(), this) - intHeight) / 2.0));
    const int intLeft =
        static_cast<int>(std::lround((Twips::FromPixels(main.width(), this) - intWidth) / 2.0));
    PopUp(strMessage, intWidth, intHeight, intInterval, intTop, intLeft);
}

void PopUpWindow::PopUp2(const QString& strMessage, int intWidth, int intHeight, int intInterval,
                         int intTop, int intLeft) {
    PopUp(strMessage, intWidth, intHeight, intInterval, intTop, intLeft);
}

void PopUpWindow::PopUp(const QString& strMessage, int intWidth, int intHeight, int intInterval,
                        int intTop, int intLeft) {
    PopUpInForm2(mainWindow_, strMessage, intWidth, intHeight, intInterval, intTop, intLeft);
}

// The 16-bit interval is widened unchanged, so a negative one still means no timer.
void PopUpWindow::PopUpInForm(QWidget* window, const QString& strMessage, int intWidth,
                              int intHeight, std::int16_t intInterval, int intTop, int intLeft) {
    PopUpInForm2(window, strMessage, intWidth, intHeight, intInterval, intTop, intLeft);
}

void PopUpWindow::PopUpInForm2(QWidget* window, const QString& strMessage, int intWidth,
                               int intHeight, std::int32_t interval, int intTop, int intLeft) {
    const QPoint origin = window ? window->frameGeometry().topLeft() : QPoint();
    const QRect placed = Twips::ToPixels(intLeft, intTop, intWidth, intHeight, this);
    lblMessage->setText(strMessage);
    // The size asked for, made higher when the text needs more lines.
    setFixedSize(placed.width(),
                 std::max(placed.height(), lblMessage->heightForWidth(placed.width())));
    move(origin + placed.topLeft());
    // The timer is single-shot, so it closes the window at most once per pop-up.
    if (interval > 0) Timer1->start(interval);
    exec();
    Timer1->stop();
}

bool PopUpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblMessage && event->type() == QEvent::MouseButtonRelease) {
        OnMessageClicked();
        // Returning true consumes the release, so the label gets no further handling of it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PopUpWindow::OnMessageClicked() {
    Timer1->stop();
    accept();
}

void PopUpWindow::OnTimer1Tick() {
    Timer1->stop();
    accept();
}

}  // namespace tarnwell::ui
