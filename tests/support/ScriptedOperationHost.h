#pragma once
// An operation host that answers from a script: message boxes through a
// ScriptedInteraction, the decision windows from queues of their own, and the
// main-window reactions recorded.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/OperationHost.h"
#include "support/ScriptedInteraction.h"

namespace tarnwell::test {

class ScriptedOperationHost : public OperationHost {
  public:
    MessageAnswer Ask(const Message& message) override { return interaction.Ask(message); }
    void Beep(int frequencyHz, int durationMs) override {
        beeps.emplace_back(frequencyHz, durationMs);
        interaction.Beep(frequencyHz, durationMs);
    }

    // With no answer queued, the decision window's default: Cancel.
    OlderFileAnswer AskOlderFile(const std::string& title, const std::string& text) override;
    // With no answer queued: Overwrite (the option selected when it opens).
    ReportFileAnswer AskExistingReportFile() override;
    // Records the wipe answer it was shown; answers `confirm`.
    bool ConfirmOperation(OperationKind kind, const Setup& setup, bool overwriteBeforeDelete,
                          const IncludedCount* count) override;
    // Names reportFileToChoose as the setup's report file.
    void SpecifyReportFile(Setup& setup) override;

    void ClearSetupFileDisplay() override { ++setupFileDisplayClears; }
    void RefreshFolderDisplays() override { ++folderDisplayRefreshes; }
    void SetMainControlsEnabled(bool enabled) override { mainControlsEnabled.push_back(enabled); }
    void ShowCheckingNotice(bool shown) override { checkingNotices.push_back(shown); }
    void SetQuestionShowing(bool showing) override { questionShowing.push_back(showing); }

    // The messages shown, in order, and the questions' answers.
    const std::vector<Message>& Shown() const { return interaction.shown; }
    // The titles of the messages shown, in order.
    std::vector<std::string> ShownTitles() const;
    // True when a message with this exact title was shown.
    bool ShowedTitle(const std::string& title) const;

    ScriptedInteraction interaction;
    std::deque<OlderFileAnswer> olderFileAnswers;
    std::deque<ReportFileAnswer> reportFileAnswers;
    bool confirm = true;
    std::string reportFileToChoose;

    std::vector<std::pair<std::string, std::string>> olderFileQuestions;  // title, text
    std::vector<std::pair<int, int>> beeps;
    int existingReportFileQuestions = 0;
    int confirmations = 0;
    std::vector<bool> confirmedOverwrites;  // overwriteBeforeDelete of each confirmation
    std::vector<bool> confirmedWithCount;   // whether each confirmation had a count
    int reportFileChoices = 0;
    int setupFileDisplayClears = 0;
    int folderDisplayRefreshes = 0;
    std::vector<bool> mainControlsEnabled;
    std::vector<bool> checkingNotices;
    std::vector<bool> questionShowing;
};

}  // namespace tarnwell::test
