#include "ui/WindowTools.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

namespace tarnwell::ui {
namespace {

// A panel: a QFrame itself, not one of the many widgets derived from it
// (labels, text areas, lists).
bool IsFrame(const QWidget* widget) {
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
    return IsTextBox(widget) || IsComboBox(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

QList<QWidget*> ControlsOf(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        bool partOfControl = false;
        for (QWidget* up = child->parentWidget(); up && up != window; up = up->parentWidget()) {
            if (IsCompound(up)) partOfControl = true;
        }
        if (!partOfControl) controls.append(child);
    }
    return controls;
}

void SetFamily(QWidget* widget, const QString& family) {
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
}

}  // namespace

bool SetFocusSafely(QWidget* control) {
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    control->setFocus();
    return true;
}

void SetFormFont(QWidget* window, const QString& fontName, bool textBoxesToo, bool) {
    const QList<QWidget*> controls = ControlsOf(window);
    if (!textBoxesToo) {
        // A font set on a frame passes to everything inside it: pin the text
        // boxes' own family first so that they keep it.
        for (QWidget* control : controls) {
            if (IsTextBox(control)) SetFamily(control, control->font().family());
        }
    }
    for (QWidget* control : controls) {
        if (IsFrame(control) || IsCommandButton(control) || IsOptionOrCheckBox(control) ||
            IsLabel(control) || IsComboBox(control) || (textBoxesToo && IsTextBox(control))) {
            SetFamily(control, fontName);
        }
    }
}

void SetFormBackColor(QWidget* window, const QColor& colour) {
    auto paint = [&colour](QWidget* widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    paint(window);
    for (QWidget* control : ControlsOf(window)) {
        if (IsOptionOrCheckBox(control) || IsLabel(control) || IsFrame(control)) paint(control);
    }
}

void SetControlsEnabled(QWidget* window, bool enabled, bool framesToo, bool textBoxesToo,
                        bool labelsToo) {
    for (QWidget* control : ControlsOf(window)) {
        if (IsOptionOrCheckBox(control) || IsCommandButton(control) || IsComboBox(control) ||
            (framesToo && IsFrame(control)) || (textBoxesToo && IsTextBox(control)) ||
            (labelsToo && IsLabel(control))) {
            control->setEnabled(enabled);
        }
    }
}

}  // namespace tarnwell::ui
