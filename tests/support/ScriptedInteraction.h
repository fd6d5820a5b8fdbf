#pragma once
// Answers questions from a script and records every message shown.

#include <deque>
#include <string>
#include <vector>

#include "platform/Interaction.h"

namespace tarnwell::test {

class ScriptedInteraction : public Interaction {
public:
    // Queues the answer to the next question; with none queued, a question
    // takes its default answer.
    void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }

    MessageAnswer Ask(const Message& message) override;
    void Beep(int, int) override { ++beeps; }

    std::vector<Message> shown;
    int beeps = 0;

private:
    std::deque<MessageAnswer> answers_;
};

}  // namespace tarnwell::test
