#pragma once
// Loading a setup file without a window, in its multiple-backup form: nothing
// is asked, missing folders come back as failures, and there is no window to
// show the included subfolders in.

#include <string>

#include "setup/SetupLoadHost.h"

namespace tarnwell {

class HeadlessLoadHost final : public SetupLoadHost {
  public:
    explicit HeadlessLoadHost(Interaction& messages) : messages_(messages) {}
    bool FormReady() const override { return true; }
    Interaction& Messages() override { return messages_; }
    void AskAboutMissingTarget(const std::string&) override {}
    void ShowIncludedFolder(int) override {}
    std::string SetupsFolder() const override { return {}; }
    void ShowMultipleBackupWithoutSetupsFolder() override {}

  private:
    Interaction& messages_;
};

}  // namespace tarnwell
