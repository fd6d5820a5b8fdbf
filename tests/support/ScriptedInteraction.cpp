/*
 * Records every message asked, then answers it from the queued script.
 */
#include "support/ScriptedInteraction.h"

namespace tarnwell::test {

MessageAnswer ScriptedInteraction::Ask(const Message& message) {
    shown.push_back(message);
    // An Ok-only message is answered without using a queued answer.
    if (message.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers_.empty()) return message.defaultAnswer;
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace tarnwell::test
