/*
 * Converts between twips, at 1440 to the inch, and pixels, using the logical DPI of a widget's
 * screen. Without one it uses the primary screen's DPI, and 96 when there is none or it is not
 * positive. Each value is rounded to the nearest whole number.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tarnwell::ui {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kStandardDpi = 96.0;

}  // namespace

int Twips::ToPixelsAtDpi(int twips, double logicalDpi) {
    // 4500 twips give 300 pixels at 96 DPI and 450 at 144 DPI.
    return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

int Twips::FromPixelsAtDpi(int pixels, double logicalDpi) {
    // 300 pixels at 96 DPI give 4500 twips.
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / logicalDpi));
}

double Twips::LogicalDpi(const QWidget* on) {
    const QScreen* screen = on ? on->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return kStandardDpi;
    const double dpi = screen->logicalDotsPerInch();
    return dpi > 0 ? dpi : kStandardDpi;
}

int Twips::ToPixels(int twips, const QWidget* on) {
    return ToPixelsAtDpi(twips, LogicalDpi(on));
}

int Twips::FromPixels(int pixels, const QWidget* on) {
    return FromPixelsAtDpi(pixels, LogicalDpi(on));
}

QRect Twips::ToPixels(int left, int top, int width, int height, const QWidget* on) {
    const double dpi = LogicalDpi(on);
    // The DPI is looked up once for all four values, each of which is rounded on its own.
    return QRect(ToPixelsAtDpi(left, dpi), ToPixelsAtDpi(top, dpi), ToPixelsAtDpi(width, dpi),
                 ToPixelsAtDpi(height, dpi));
}

}  // namespace tarnwell::ui
