#pragma once
// What loading a setup file needs from the main window: whether start-up is
// over, its message boxes, and the window reactions that follow a load. The
// desktop window implements it; the tests script it.

#include <string>

#include "platform/Interaction.h"

namespace tarnwell {

class SetupLoadHost {
  public:
    virtual ~SetupLoadHost() = default;

    // False during start-up: then missing folders are emptied without a word.
    virtual bool FormReady() const = 0;
    // Where the loader shows its plain messages.
    virtual Interaction& Messages() = 0;
    // The main window's question about a target folder that does not exist;
    // `text` is "Target folder <path> does not exist.".
    virtual void AskAboutMissingTarget(const std::string& text) = 0;
    // Shows entry `index` of the included-subfolder list; -1 shows none.
    virtual void ShowIncludedFolder(int index) = 0;
    // The setups folder of the window (a window setting, not part of a setup).
    virtual std::string SetupsFolder() const = 0;
    // Called after a load while no setups folder is named: the window enables
    // its "Multiple backup" button and hides the setups folder's "Clear".
    virtual void ShowMultipleBackupWithoutSetupsFolder() = 0;
};

}  // namespace tarnwell
