#pragma once
// A main window stand-in for loading setup files: says whether start-up is
// over, records messages, questions and window reactions.

#include <string>
#include <vector>

#include "setup/SetupLoadHost.h"
#include "support/ScriptedInteraction.h"

namespace tarnwell::test {

class RecordingLoadHost : public SetupLoadHost {
  public:
    bool formReady = true;
    std::string setupsFolder;

    ScriptedInteraction interaction;
    std::vector<std::string> targetQuestions;
    std::vector<int> shownIncludedFolders;
    int multipleBackupShownWithoutFolder = 0;

    bool FormReady() const override { return formReady; }
    Interaction& Messages() override { return interaction; }
    void AskAboutMissingTarget(const std::string& text) override {
        targetQuestions.push_back(text);
    }
    void ShowIncludedFolder(int index) override { shownIncludedFolders.push_back(index); }
    std::string SetupsFolder() const override { return setupsFolder; }
    void ShowMultipleBackupWithoutSetupsFolder() override { ++multipleBackupShownWithoutFolder; }
};

}  // namespace tarnwell::test
