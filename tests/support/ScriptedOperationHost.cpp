/*
 * The two decision questions record each call, then pop a queued answer or fall back to a fixed
 * default. Confirmation and report-file choice only record and answer. The title helpers read the
 * messages recorded by the ScriptedInteraction.
 */
#include "support/ScriptedOperationHost.h"

#include <algorithm>

#include "setup/Setup.h"

namespace tarnwell::test {

OlderFileAnswer ScriptedOperationHost::AskOlderFile(const std::string& title,
                                                    const std::string& text) {
    // The question is recorded before the answer is chosen, so it is counted even when the queue
    // is empty.
    olderFileQuestions.emplace_back(title, text);
    if (olderFileAnswers.empty()) return OlderFileAnswer::Cancel;
    const OlderFileAnswer answer = olderFileAnswers.front();
    olderFileAnswers.pop_front();
    return answer;
}

ReportFileAnswer ScriptedOperationHost::AskExistingReportFile() {
    ++existingReportFileQuestions;
    if (reportFileAnswers.empty()) return ReportFileAnswer::Overwrite;
    const ReportFileAnswer answer = reportFileAnswers.front();
    reportFileAnswers.pop_front();
    return answer;
}

bool ScriptedOperationHost::ConfirmOperation(OperationKind, const Setup&,
                                             bool overwriteBeforeDelete,
                                             const IncludedCount* count) {
    ++confirmations;
    // A null count is recorded as false.
    confirmedWithCount.push_back(count != nullptr);
    confirmedOverwrites.push_back(overwriteBeforeDelete);
    return confirm;
}

void ScriptedOperationHost::SpecifyReportFile(Setup& setup) {
    ++reportFileChoices;
    setup.ReportFile = reportFileToChoose;
}

std::vector<std::string> ScriptedOperationHost::ShownTitles() const {
    std::vector<std::string> titles;
    for (const Message& message : interaction.shown) titles.push_back(message.title);
    return titles;
}

bool ScriptedOperationHost::ShowedTitle(const std::string& title) const {
    const auto& shown = interaction.shown;
    // Only an exact title match counts.
    return std::any_of(shown.begin(), shown.end(),
                       [&](const Message& message) { return message.title == title; });
}

}  // namespace tarnwell::test
