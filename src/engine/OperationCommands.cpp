/*
 * Runs the checks that the main window's operation buttons need before handing over to
 * OperationRunner::RunOperation, and tells the person through the Interaction when a command
 * cannot start. StartOperation checks that the folders are named and refuses the state check on a
 * target shown as empty. Before a backup of all files into a target that holds anything, it asks
 * for confirmation. Only then does it set the runner's kind and run it as started by a person.
 * Every stop before the run returns kRunDone.
 */
#include "engine/OperationCommands.h"

#include <string>

#include "engine/OperationRunner.h"
#include "folders/FolderQueries.h"
#include "platform/Interaction.h"
#include "setup/Captions.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"

namespace tarnwell {
namespace {

std::string CaptionOf(OperationKind kind) {
    switch (kind) {
        case OperationKind::BackupAllFiles:
            return std::string(captions::cmdBackupAllFiles);
        case OperationKind::BackupModifiedFiles:
            return std::string(captions::cmdBackupModifiedFiles);
        case OperationKind::CheckBackupState:
            return std::string(captions::cmdCheckBackupState);
        case OperationKind::ListFolders:
            return std::string(captions::cmdListSubFolders);
        // Any other kind has no caption here, so its notices carry an empty title.
        default:
            return "";
    }
}

void Inform(Interaction& interaction, const std::string& text, const std::string& title) {
    const Message notice = Notice(text, title, MessageIcon::Information);
    interaction.Ask(notice);
}

// The notice for a folder that is not named yet; false when both are named
// (the listing needs only the source).
bool FolderNotSpecified(const Setup& setup, Interaction& interaction, OperationKind kind) {
    std::string text;
    if (setup.SourceFolder.empty()) {
        text = "The source disk or folder must first be specified.";
    } else if (setup.TargetFolder.empty() && kind != OperationKind::ListFolders) {
        text = "The target disk or folder must first be specified.";
    } else {
        return false;
    }
    Inform(interaction, text, CaptionOf(kind));
    return true;
}

}  // namespace

bool PrepareBackupAll(const Setup& setup, Interaction& interaction) {
    std::string error;
    double size = 0;
    int errorNumber = 0;
    const bool holdsSomething =
        CountFilesInFolder(setup.TargetFolder, "*.*", true, error, size) >= 1 ||
        CountSubfolders(setup.TargetFolder, error, errorNumber) >= 1;
    if (!holdsSomething) return true;
    const Message question = YesNoQuestion(
        setup.TargetFolder +
            " has files or folders.\nAre you sure you wish to backup ALL files (not just "
            "modified files)?",
        "Confirmation", MessageAnswer::No);
    return interaction.Ask(question) == MessageAnswer::Yes;
}

std::int16_t StartOperation(OperationRunner& runner, Setup& setup, Interaction& interaction,
                            OperationKind kind, bool targetShownEmpty) {
    if (FolderNotSpecified(setup, interaction, kind)) return kRunDone;
    if (kind == OperationKind::CheckBackupState && targetShownEmpty) {
        Inform(interaction, GetText(32), CaptionOf(kind));
        return kRunDone;
    }
    if (kind == OperationKind::BackupAllFiles && !PrepareBackupAll(setup, interaction))
        return kRunDone;
    // The kind is set only after every check passed, so a refused command leaves the runner's
    // earlier kind as it was.
    runner.kind = kind;
    std::string message;
    // false: run as started by a person, so failed checks show messages instead of filling
    // `message`.
    return runner.RunOperation(false, message);
}

}  // namespace tarnwell
