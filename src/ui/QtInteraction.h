#pragma once
// The core's questions and message boxes as message boxes over a window, and
// its warning tone as the desktop's beep.

#include <QPointer>
#include <QWidget>

#include "platform/Interaction.h"

namespace tarnwell::ui {

class QtInteraction : public Interaction {
  public:
    // `parent` is the window the message boxes belong to; it may be null.
    explicit QtInteraction(QWidget* parent) : parent_(parent) {}

    // Through Dialogs::ShowMessage, so a DialogScript answers it in tests.
    MessageAnswer Ask(const Message& message) override;
    // The desktop has one beep: frequency and duration are not adjustable.
    void Beep(int frequencyHz, int durationMs) override;

    void SetParent(QWidget* parent) { parent_ = parent; }

  private:
    QPointer<QWidget> parent_;
};

}  // namespace tarnwell::ui
