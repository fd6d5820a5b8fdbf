#pragma once
// Operations on all the controls of a window at once: focus, font, background
// colour and enabling. The kinds of control are the widgets the windows use:
// command buttons (QPushButton), check boxes (QCheckBox), option buttons
// (QRadioButton), combo boxes (QComboBox), frames (QGroupBox, and plain QFrame
// panels), text boxes (QLineEdit, QPlainTextEdit, QTextEdit) and labels (QLabel).

class QColor;
class QString;
class QWidget;

namespace tarnwell::ui {

// Gives `control` the keyboard focus only when it is visible and enabled;
// true when it did. A null control is refused.
bool SetFocusSafely(QWidget* control);

// Sets the font family of every frame, command button, check box, label,
// option button and combo box of `window`; with `textBoxesToo` also of every
// text box. Text boxes left out keep the family they had, even inside a frame.
// (`buttonsToo` names the command buttons once more; they are always included.)
void SetFormFont(QWidget* window, const QString& fontName, bool textBoxesToo, bool buttonsToo);

// Sets the background colour of `window` and of every check box, label, frame
// and option button on it.
void SetFormBackColor(QWidget* window, const QColor& colour);

// Enables or disables every check box, command button, option button and combo
// box of `window`, and its frames, text boxes and labels when the matching flag
// is set. Controls inside a disabled frame are disabled with it.
void SetControlsEnabled(QWidget* window, bool enabled, bool framesToo, bool textBoxesToo,
                        bool labelsToo);

}  // namespace tarnwell::ui
