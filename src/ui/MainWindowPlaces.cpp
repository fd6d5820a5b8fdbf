#include "ui/MainWindowPlaces.h"

#include <QWidget>

namespace tarnwell::ui {
namespace {

// Until the shared twips helper is in place: 15 twips to the pixel.
constexpr int kTwipsPerPixel = 15;

}  // namespace

int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

QRect ControlRectTwips(QWidget* mainWindow, const char* name) {
    if (mainWindow == nullptr) return {};
    const QWidget* control = mainWindow->findChild<QWidget*>(QString::fromLatin1(name));
    if (control == nullptr) return {};
    const QPoint topLeft = control->mapTo(mainWindow, QPoint(0, 0));
    return {PixelsToTwips(topLeft.x()), PixelsToTwips(topLeft.y()), PixelsToTwips(control->width()),
            PixelsToTwips(control->height())};
}

QRect WindowRectTwips(const QWidget* window) {
    if (window == nullptr) return {};
    const QRect inside = window->geometry();
    return {PixelsToTwips(inside.x()), PixelsToTwips(inside.y()), PixelsToTwips(inside.width()),
            PixelsToTwips(inside.height())};
}

void MoveWindowTwips(QWidget* window, int left, int top) {
    window->setGeometry(TwipsToPixels(left), TwipsToPixels(top), window->width(), window->height());
}

QRect RectTwips(const QWidget* control) {
    const QRect rect = control->geometry();
    return {PixelsToTwips(rect.x()), PixelsToTwips(rect.y()), PixelsToTwips(rect.width()),
            PixelsToTwips(rect.height())};
}

void SetRectTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                         TwipsToPixels(height));
}

}  // namespace tarnwell::ui
