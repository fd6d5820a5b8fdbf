#pragma once
// Small control helpers shared by the report and question windows.

class QColor;
class QWidget;

namespace tarnwell::ui {

// Gives the control the focus only when it is shown and enabled.
void FocusIfShown(QWidget* control);
// Sets the font family of the control (and of its children that inherit it).
void SetFontFamily(QWidget* control, const char* family);
// Fills the window with the colour; its labels, check boxes and option
// buttons show it through.
void SetWindowColour(QWidget* window, const QColor& colour);

}  // namespace tarnwell::ui
