#pragma once
// Operations on all the controls of a window at once: focus, background
// colour, mnemonics and enabling. The kinds of control are the widgets the
// windows use: command buttons (QPushButton), check boxes (QCheckBox), option buttons
// (QRadioButton), combo boxes (QComboBox), frames (QGroupBox, and plain QFrame
// panels), text boxes (QLineEdit, QPlainTextEdit, QTextEdit) and labels (QLabel).

class QAbstractButton;
class QColor;
class QFont;
class QHBoxLayout;
class QPalette;
class QString;
class QWidget;

#include <QList>

namespace tarnwell::ui {

// Gives `control` the keyboard focus only when it is visible and enabled;
// true when it did. A null control is refused.
bool SetFocusSafely(QWidget* control);

// Sets the background colour of `window` and of every check box, label, frame
// and option button on it.
void SetFormBackColor(QWidget* window, const QColor& colour);

// The contrast ratio of two colours (1 to 21), by their relative luminance.
double ContrastRatio(const QColor& first, const QColor& second);
// The background a window coloured `accent` gets under `palette`: the accent
// itself while the palette's text stays readable on it (ratio 4.5 at least),
// else the accent's hue at the palette's own window lightness, else the
// palette's window colour. A dark theme thus keeps a tint, never a light
// background under light text.
QColor AccentedBackground(const QPalette& palette, const QColor& accent);
// A text colour `accent` made readable on the palette's window colour
// (ratio 4.5 at least): its lightness moved away from the background's.
QColor ReadableText(const QPalette& palette, const QColor& accent);
// `font` at a size given for the windows' original 8-point font, scaled to
// the desktop's own font size (10 gives 1.25 times the system size).
QFont RelativeFont(const QFont& font, double designPoints);
// Colours `window` with AccentedBackground of its current palette.
void SetFormAccentColor(QWidget* window, const QColor& accent);

// Sizes a window built with layouts to `width` (or the width its controls
// need, when that is more) and the height its controls need at that width.
void FitToWidth(QWidget* window, int width);
// The height a window built with layouts needs at `width`, wrapped texts included.
int HeightNeeded(QWidget* window, int width);

// For a window that is not a dialog: Enter presses the focused command
// button, or `defaultButton` when none has the focus; Escape presses
// `cancelButton`. Hidden or disabled buttons are not pressed.
void MakeDefaultAndCancel(QWidget* window, QAbstractButton* defaultButton,
                          QAbstractButton* cancelButton);

// Tab moves through `controls` in the order given.
void ChainTabOrder(const QList<QWidget*>& controls);

// The flags of a modeless window that the window manager keeps above its
// owner as its transient (a dialog-type window), resizable, with minimise,
// maximise and close boxes.
Qt::WindowFlags OwnedWindowFlags();

// A row holding `control` alone, centred.
QHBoxLayout* Centred(QWidget* control);

// A button's caption without its mnemonic marks ("&Quit" reads "Quit").
QString PlainCaption(const QString& caption);
// Gives each of `buttons` whose caption has no mnemonic yet a letter that no
// other of them uses, in the order of `buttons`: the first letter of one of
// its words when one is free, else any free letter of its caption. Buttons
// left without a free letter keep their caption as it is.
void AssignMnemonics(const QList<QAbstractButton*>& buttons);

// Enables or disables every check box, command button, option button and combo
// box of `window`, and its frames, text boxes and labels when the matching flag
// is set. Controls inside a disabled frame are disabled with it.
void SetControlsEnabled(QWidget* window, bool enabled, bool framesToo, bool textBoxesToo,
                        bool labelsToo);

}  // namespace tarnwell::ui
