#pragma once
// Window sizes and positions are given in twips (1440 to the inch): 15 twips
// per pixel at 96 dpi, scaled by the logical dpi of the screen a widget is on.

#include <QRect>

class QWidget;

namespace tarnwell::ui {

class Twips {
  public:
    // Pixels for `twips` at `logicalDpi`, rounded to the nearest pixel.
    static int ToPixelsAtDpi(int twips, double logicalDpi);
    // Twips for `pixels` at `logicalDpi`, rounded to the nearest twip.
    static int FromPixelsAtDpi(int pixels, double logicalDpi);

    // The logical dpi of the screen `on` is shown on; the primary screen's when
    // `on` is null or not placed yet; 96 when there is no screen at all.
    static double LogicalDpi(const QWidget* on = nullptr);

    static int ToPixels(int twips, const QWidget* on = nullptr);
    static int FromPixels(int pixels, const QWidget* on = nullptr);
    // A rectangle given in twips (left, top, width, height), in pixels.
    static QRect ToPixels(int left, int top, int width, int height, const QWidget* on = nullptr);
};

}  // namespace tarnwell::ui
