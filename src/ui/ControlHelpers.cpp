/*
 * Three small helpers, each setting one property of the widget it is given: focus, font family or
 * background colour.
 */
#include "ui/ControlHelpers.h"

#include <QWidget>

namespace tarnwell::ui {

void FocusIfShown(QWidget* control) {
    if (!control->isHidden() && control->isEnabled()) control->setFocus();
}

void SetFontFamily(QWidget* control, const char* family) {
    QFont font = control->font();
    font.setFamily(QString::fromLatin1(family));
    control->setFont(font);
}

void SetWindowColour(QWidget* window, const QColor& colour) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    // Without auto-fill the palette's Window colour is not painted behind the widget.
    window->setAutoFillBackground(true);
}

}  // namespace tarnwell::ui
