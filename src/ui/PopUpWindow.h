#pragma once
// A borderless message shown over a window for a given time or until it is
// clicked. Every pop-up is modal: the call returns once it has closed.
// Sizes and positions are in twips, intervals in milliseconds; an interval of
// 0 or less keeps the message up until it is clicked.

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QTimer;

namespace tarnwell::ui {

class PopUpWindow : public QDialog {
    Q_OBJECT

  public:
    // `mainWindow` is the window PopUpCenter, PopUp and PopUp2 place it over.
    explicit PopUpWindow(QWidget* mainWindow);

    // Centred in the main window.
    void PopUpCenter(const QString& strMessage, int intWidth, int intHeight, int intInterval);
    // intTop and intLeft from the main window's top left corner.
    void PopUp(const QString& strMessage, int intWidth, int intHeight, int intInterval, int intTop,
               int intLeft);
    void PopUp2(const QString& strMessage, int intWidth, int intHeight, int intInterval, int intTop,
                int intLeft);
    // Over `window` (the screen's corner when null).
    void PopUpInForm(QWidget* window, const QString& strMessage, int intWidth, int intHeight,
                     std::int16_t intInterval, int intTop, int intLeft);
    // The same with a longer interval.
    void PopUpInForm2(QWidget* window, const QString& strMessage, int intWidth, int intHeight,
                      std::int32_t interval, int intTop, int intLeft);

    QLabel* lblMessage;
    QTimer* Timer1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnMessageClicked();
    void OnTimer1Tick();

    QWidget* mainWindow_;
};

}  // namespace tarnwell::ui
