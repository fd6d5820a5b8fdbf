#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "setup/NextRunFile.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "setup/SetupLoadHost.h"

namespace tarnwell::fuzz {
namespace {

class SilentInteraction final : public Interaction {
  public:
    MessageAnswer Ask(const Message& message) override { return message.defaultAnswer; }
    void Beep(int, int) override {}
};

// The main window's side of a load, answering nothing.
class QuietLoadHost final : public SetupLoadHost {
  public:
    explicit QuietLoadHost(bool formReady) : formReady_(formReady) {}
    bool FormReady() const override { return formReady_; }
    Interaction& Messages() override { return messages_; }
    void AskAboutMissingTarget(const std::string&) override {}
    void ShowIncludedFolder(int) override {}
    std::string SetupsFolder() const override { return "/"; }
    void ShowMultipleBackupWithoutSetupsFolder() override {}

  private:
    bool formReady_;
    SilentInteraction messages_;
};

// Loads `path` in one form. A setup that loads is saved and loaded again:
// the file written must read back to the same setup.
bool LoadsConsistently(const std::string& path, bool formReady, bool multipleBackup) {
    QuietLoadHost host(formReady);
    Setup setup;
    const SetupLoadResult result = LoadOperationFile(path, setup, host, multipleBackup);
    if (result.code != kSetupLoaded) return !result.errDescription.empty();
    const std::string saved = FuzzFolder() + "saved.tnw";
    if (!SaveSetupToFile(saved, setup)) return false;
    Setup again;
    if (LoadOperationFile(saved, again, host, multipleBackup).code != kSetupLoaded) return false;
    return FormatSetupFile(again) == FormatSetupFile(setup);
}

}  // namespace

bool FuzzSetupFile(const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzFolder() + "input.tnw";
    if (!WriteInput(path, data, size)) return false;
    return LoadsConsistently(path, true, false) && LoadsConsistently(path, true, true);
}

bool FuzzNextRunFile(const std::uint8_t* data, std::size_t size) {
    // The application-data folder lies in the fuzzing folder, never the user's.
    static const bool configured = setenv("XDG_CONFIG_HOME", FuzzFolder().c_str(), 1) == 0;
    if (!configured) return false;
    const std::string path = NextRunFile();
    if (path.empty() || !WriteInput(path, data, size)) return false;
    return LoadsConsistently(path, false, false);
}

}  // namespace tarnwell::fuzz
