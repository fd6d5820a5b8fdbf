/*
 * Measures and places widgets in twips. Rectangles are read from Qt in pixels and converted with
 * Twips against the widget concerned, and twips given for placing are converted back to pixels
 * before setGeometry. A null main window or a control name that is not found gives an empty QRect
 * at the origin.
 */
#include "ui/MainWindowPlaces.h"

#include <QWidget>

#include "ui/Twips.h"

namespace tarnwell::ui {
namespace {

QRect ToTwips(const QRect& pixels, const QWidget* on) {
    return {Twips::FromPixels(pixels.x(), on), Twips::FromPixels(pixels.y(), on),
            Twips::FromPixels(pixels.width(), on), Twips::FromPixels(pixels.height(), on)};
}

}  // namespace

QRect ControlRectTwips(QWidget* mainWindow, const char* name) {
    if (mainWindow == nullptr) return {};
    const QWidget* control = mainWindow->findChild<QWidget*>(QString::fromLatin1(name));
    if (control == nullptr) return {};
    return ToTwips(QRect(control->mapTo(mainWindow, QPoint(0, 0)), control->size()), mainWindow);
}

QRect WindowRectTwips(const QWidget* window) {
    if (window == nullptr) return {};
    return ToTwips(window->geometry(), window);
}

// Only the position comes in twips; the window keeps its current pixel width and height.
void MoveWindowTwips(QWidget* window, int left, int top) {
    window->setGeometry(Twips::ToPixels(left, window), Twips::ToPixels(top, window),
                        window->width(), window->height());
}

QRect RectTwips(const QWidget* control) {
    return ToTwips(control->geometry(), control);
}

void SetRectTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(Twips::ToPixels(left, top, width, height, control));
}

}  // namespace tarnwell::ui
