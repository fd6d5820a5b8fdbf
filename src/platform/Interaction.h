#pragma once
// Message boxes and questions, as the core asks them. The desktop program
// shows them as message boxes; the command-line program and the tests answer
// them by policy or from a script.

#include <string>
#include <utility>

namespace tarnwell {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// A message with an OK button.
inline Message Notice(std::string text, std::string title, MessageIcon icon) {
    return {std::move(text), std::move(title), icon, MessageButtons::Ok, MessageAnswer::Ok};
}

// A question answered with Yes or No.
inline Message YesNoQuestion(std::string text, std::string title, MessageAnswer defaultAnswer,
                             MessageIcon icon = MessageIcon::Question) {
    return {std::move(text), std::move(title), icon, MessageButtons::YesNo, defaultAnswer};
}

// The answer that does no harm when nobody is there to answer: OK for a
// notice, Cancel where it is offered, otherwise No.
inline MessageAnswer HarmlessAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
    }
    return MessageAnswer::Cancel;
}

class Interaction {
  public:
    virtual ~Interaction() = default;
    // Shows the message and returns the button pressed (Ok for a plain notice).
    virtual MessageAnswer Ask(const Message& message) = 0;
    // The short warning tone that precedes questions after errors.
    virtual void Beep(int frequencyHz, int durationMs) = 0;
};

}  // namespace tarnwell
