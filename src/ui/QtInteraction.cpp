/*
 * Questions go to Dialogs::ShowMessage over the parent window; beeps to QApplication::beep.
 */
#include "ui/QtInteraction.h"

#include <QApplication>

#include "ui/Dialogs.h"

namespace tarnwell::ui {

MessageAnswer QtInteraction::Ask(const Message& message) {
    return Dialogs::ShowMessage(parent_, message);
}

void QtInteraction::Beep(int, int) {
    QApplication::beep();
}

}  // namespace tarnwell::ui
