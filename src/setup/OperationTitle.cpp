/*
 * Builds an operation's title from the main window captions, chosen by OperationKind. A kind that
 * no command starts gets "".
 */
#include "setup/OperationTitle.h"

#include "setup/Captions.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "setup/SetupLists.h"

namespace tarnwell {

std::string GetOperationTitle(OperationKind kind, const Setup& setup) {
    switch (kind) {
        case OperationKind::CheckBackupState:
            return std::string(captions::cmdCheckBackupState);
        case OperationKind::ListFolders: {
            std::string title(captions::cmdListSubFolders);
            // Both conditions must hold: with no report file, or with output disabled, nothing
            // would be written anyway, so the remark is left off.
            if (!setup.ReportFile.empty() && setup.DisableOutputToFile == 0)
                title += " (no output to file)";
            return title;
        }
        case OperationKind::BackupAllFiles:
            return std::string(captions::cmdBackupAllFiles);
        case OperationKind::BackupModifiedFiles:
            return std::string(captions::cmdBackupModifiedFiles) + " (" +
                   ModifiedSinceText(setup.ModifiedSinceIndex) + ")";
        case OperationKind::Kind11:
            // Kind11 has no caption constant. Its title comes from the catalogue, so it is ""
            // while no text is loaded.
            return GetText(87);
        case OperationKind::DeleteTargetFiles:
            return std::string(captions::cmdDeleteAllBackupFiles);
        default:
            return "";
    }
}

}  // namespace tarnwell
