/*
 * Whole-window helpers that find a window's controls by their Qt class, then colour, enable, size,
 * key-bind or label them. ControlsOf underlies both SetFormBackColor and SetControlsEnabled: it
 * keeps every descendant widget except those that sit inside a text box, combo box or spin box, so
 * those controls' own inner widgets are never painted or enabled on their own. The colour
 * functions build on ContrastRatio: AccentedBackground and ReadableText choose colours whose ratio
 * against the palette reaches 4.5, and SetFormAccentColor passes the chosen background to
 * SetFormBackColor.
 */
#include "ui/WindowTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTextEdit>
#include <QtMath>
#include <set>

namespace tarnwell::ui {
namespace {

// A panel: a QFrame itself, not one of the many widgets derived from it
// (labels, text areas, lists).
bool IsFrame(const QWidget* widget) {
    // The exact meta-object test leaves out QLabel, QPlainTextEdit and other QFrame subclasses,
    // while qobject_cast also accepts any subclass of QGroupBox.
    return qobject_cast<const QGroupBox*>(widget) ||
           widget->metaObject() == &QFrame::staticMetaObject;
}

bool IsTextBox(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

bool IsLabel(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget);
}

bool IsOptionOrCheckBox(const QWidget* widget) {
    return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

bool IsCommandButton(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget);
}

bool IsComboBox(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget);
}

// A control built of widgets of its own (the line edit of an editable combo
// box or a spin box, a text area's viewport): those parts are not controls.
bool IsCompound(const QWidget* widget) {
    // The compound widget itself stays a control in ControlsOf; only the widgets below it are left
    // out.
    return IsTextBox(widget) || IsComboBox(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

// findChildren returns every descendant, not just direct children, and never the window itself.
QList<QWidget*> ControlsOf(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        bool partOfControl = false;
        // Walks every ancestor up to, but not including, the window, so a widget nested at any
        // depth inside a compound control is dropped.
        for (QWidget* up = child->parentWidget(); up && up != window; up = up->parentWidget()) {
            if (IsCompound(up)) partOfControl = true;
        }
        if (!partOfControl) controls.append(child);
    }
    return controls;
}

}  // namespace

bool SetFocusSafely(QWidget* control) {
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    control->setFocus();
    return true;
}

void SetFormBackColor(QWidget* window, const QColor& colour) {
    auto paint = [&colour](QWidget* widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
        // Without auto-fill, a child widget does not paint its palette's Window colour, so the new
        // background would not show behind it.
        widget->setAutoFillBackground(true);
    };
    paint(window);
    for (QWidget* control : ControlsOf(window)) {
        // Buttons, text boxes and combo boxes keep their own palettes; only the kinds that show
        // the window's background behind them are repainted.
        if (IsOptionOrCheckBox(control) || IsLabel(control) || IsFrame(control)) paint(control);
    }
}

double ContrastRatio(const QColor& first, const QColor& second) {
    auto luminance = [](const QColor& colour) {
        auto channel = [](double value) {
            // Converts one 0–1 sRGB channel to linear light: the linear segment below 0.03928, the
            // 2.4 power curve above it.
            return value <= 0.03928 ? value / 12.92 : qPow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double a = luminance(first);
    const double b = luminance(second);
    // The lighter luminance always goes on top, so argument order does not matter; black against
    // white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

QColor AccentedBackground(const QPalette& palette, const QColor& accent) {
    constexpr double kReadable = 4.5;
    const QColor text = palette.color(QPalette::WindowText);
    if (ContrastRatio(text, accent) >= kReadable) return accent;
    const QColor window = palette.color(QPalette::Window);
    // Keeps the accent's hue and saturation but takes the window's lightness, so under a dark
    // theme the tint stays dark beneath light text.
    const QColor tinted =
        QColor::fromHsl(accent.hslHue(), accent.hslSaturation(), window.lightness());
    if (ContrastRatio(text, tinted) >= kReadable) return tinted;
    return window;
}

QColor ReadableText(const QPalette& palette, const QColor& accent) {
    constexpr double kReadable = 4.5;
    const QColor background = palette.color(QPalette::Window);
    const bool darkBackground = background.lightness() < 128;
    QColor text = accent.toHsl();
    // Each pass moves lightness 12 away from the background's side, at most 20 passes (240 steps
    // of lightness), clamped to 0–255. On a white background an accent at lightness 200 is
    // darkened to 188, 176 and so on, until the ratio reaches 4.5. If it never does, the last
    // colour tried is returned.
    for (int step = 0; step < 20 && ContrastRatio(text, background) < kReadable; ++step) {
        const int lightness = text.lightness() + (darkBackground ? 12 : -12);
        text = QColor::fromHsl(text.hslHue(), text.hslSaturation(), qBound(0, lightness, 255));
    }
    return text.toRgb();
}

QFont RelativeFont(const QFont& font, double designPoints) {
    constexpr double kDesignBasePoints = 8.0;
    QFont scaled = font;
    // Only the size is taken from the application font; the family and style remain those of
    // `font`. With a 9-point application font, designPoints 10 gives 9 × 10 / 8 = 11.25 points.
    scaled.setPointSizeF(QApplication::font().pointSizeF() * designPoints / kDesignBasePoints);
    return scaled;
}

void SetFormAccentColor(QWidget* window, const QColor& accent) {
    // Measured against the palette the window would have without a colour of its own.
    const QPalette inherited =
        window->parentWidget() ? window->parentWidget()->palette() : QApplication::palette(window);
    SetFormBackColor(window, AccentedBackground(inherited, accent));
}

int HeightNeeded(QWidget* window, int width) {
    window->ensurePolished();
    if (QLayout* layout = window->layout()) {
        // Invalidating and then activating the layout recomputes its size hints, so labels whose
        // text has just changed are measured at their new size.
        layout->invalidate();
        layout->activate();
    }
    // A top-level window's minimum leaves out the extra lines of wrapped texts.
    const int wrapped = window->hasHeightForWidth() ? window->heightForWidth(width) : -1;
    // heightForWidth returns -1 when the window has no height-for-width layout; the qMax then
    // yields the minimum size hint alone.
    return qMax(wrapped, window->minimumSizeHint().height());
}

void FitToWidth(QWidget* window, int width) {
    window->ensurePolished();
    // A width smaller than the controls' minimum is raised to it, and the height is then measured
    // at that final width.
    const int fitted = qMax(width, window->minimumSizeHint().width());
    window->resize(fitted, HeightNeeded(window, fitted));
}

void MakeDefaultAndCancel(QWidget* window, QAbstractButton* defaultButton,
                          QAbstractButton* cancelButton) {
    // Clicking through click() emits clicked as a mouse press would; buttons that are hidden or
    // disabled are skipped.
    const auto press = [](QAbstractButton* button) {
        if (button->isVisible() && button->isEnabled()) button->click();
    };
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, cancelButton,
                     [press, cancelButton] { press(cancelButton); });
    // Qt::Key_Return is the main keyboard key and Qt::Key_Enter the keypad key, so each gets its
    // own shortcut. The shortcuts are children of the window and go away with it; each connection
    // also ends when its button is destroyed.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), window);
        QObject::connect(
            enter, &QShortcut::activated, defaultButton, [press, window, defaultButton] {
                // The focused command button, else the default one.
                auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                // A focused push button belonging to another window is ignored, and the default
                // button is pressed instead.
                press(focused && window->isAncestorOf(focused) ? focused : defaultButton);
            });
    }
}

void ChainTabOrder(const QList<QWidget*>& controls) {
    // Each pair is linked from the previous control to the next one; lists with fewer than two
    // controls change nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

Qt::WindowFlags OwnedWindowFlags() {
    // X window managers keep only dialog-type windows above their owners.
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

QHBoxLayout* Centred(QWidget* control) {
    // The equal stretches on both sides keep the control in the middle. The caller owns the
    // returned layout until it adds the layout to another one.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(control);
    row->addStretch(1);
    return row;
}

QString PlainCaption(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand drops itself and keeps the following character, so "&Quit" gives "Quit" and
        // "A&&B" gives "A&B"; a trailing '&' has no next character and is kept.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        plain.append(caption.at(i));
    }
    return plain;
}

void AssignMnemonics(const QList<QAbstractButton*>& buttons) {
    std::set<QChar> used;
    // The mark is the character after the first ampersand, in lower case, so "S" and "s" count as
    // the same letter.
    auto markOf = [](const QString& caption) -> QChar {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
    };
    for (const QAbstractButton* button : buttons) {
        const QChar mark = markOf(button->text());
        if (!mark.isNull()) used.insert(mark);
    }
    // The first letter of a word if one is free, else any free letter.
    auto freeLetterAt = [&used](const QString& caption, bool wordStartsOnly) -> qsizetype {
        // A word starts at the beginning of the caption or after any character that is neither a
        // letter nor a digit.
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const bool wordStart = i == 0 || !caption.at(i - 1).isLetterOrNumber();
            const QChar letter = caption.at(i).toLower();
            if ((wordStart || !wordStartsOnly) && letter.isLetter() && !used.count(letter))
                return i;
        }
        return -1;
    };
    // Captions are assigned in list order, so an earlier button gets the first choice. For "Save"
    // then "Setup", Save takes S, and Setup finds no free word-start letter and takes the free
    // "e", giving "S&etup".
    for (QAbstractButton* button : buttons) {
        const QString caption = button->text();
        if (!markOf(caption).isNull()) continue;
        qsizetype at = freeLetterAt(caption, true);
        if (at < 0) at = freeLetterAt(caption, false);
        if (at < 0) continue;
        used.insert(caption.at(at).toLower());
        button->setText(caption.left(at) + QLatin1Char('&') + caption.mid(at));
    }
}

void SetControlsEnabled(QWidget* window, bool enabled, bool framesToo, bool textBoxesToo,
                        bool labelsToo) {
    // Command buttons, check boxes, option buttons and combo boxes are always switched; the three
    // flags add the other kinds.
    for (QWidget* control : ControlsOf(window)) {
        if (IsOptionOrCheckBox(control) || IsCommandButton(control) || IsComboBox(control) ||
            (framesToo && IsFrame(control)) || (textBoxesToo && IsTextBox(control)) ||
            (labelsToo && IsLabel(control))) {
            control->setEnabled(enabled);
        }
    }
}

}  // namespace tarnwell::ui
