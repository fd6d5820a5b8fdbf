// The target side of the walk: each source folder's counterpart, opened by
// name within its parent's (never through a link) when a file first needs it,
// and, in a backup, cleared of the temporaries that a killed run left there.

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "engine/OperationRunner.h"
#include "platform/FileTemporaries.h"

namespace tarnwell {

void OperationRunner::OpenTargetFolder(FolderState& folder) {
    folder.targetLooked = true;
    FolderState* parent = folder.parent;
    if (parent && !parent->targetLooked) OpenTargetFolder(*parent);
    if (parent && !parent->target.IsOpen()) {
        // Nothing is below what is missing, below what is no folder (a link
        // in a folder's place is not gone through), or below what cannot be opened.
        folder.targetError = parent->targetError;
        return;
    }
    const auto open = [&](bool readable) {
        return parent
                   ? folder.target.OpenIn(parent->target, folder.name, folder.targetPath, readable)
                   : folder.target.Open(folder.targetPath, readable, &targetDescriptors_);
    };
    // A backup reads each target folder that was there before it, once.
    const bool sweep = !folder.targetSwept && (kind == OperationKind::BackupAllFiles ||
                                               kind == OperationKind::BackupModifiedFiles);
    folder.targetSwept = true;
    folder.targetError = open(sweep);
    if (!sweep) return;
    if (folder.targetError == EACCES) {
        // It may be passed through without being read: nothing to sweep.
        folder.targetError = open(false);
    } else if (folder.targetError == 0) {
        RemoveLeftTemporaries(folder);
    }
}

void OperationRunner::RemoveLeftTemporaries(FolderState& folder) {
    // A source file of such a name has its backup under it: no leftover.
    FolderHandle& source = folder.source;
    const auto isLeftover = [&source](const char* name) {
        const int sourceFolder = source.Descriptor();
        struct stat status {};
        return sourceFolder >= 0 &&
               fstatat(sourceFolder, name, &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    };
    const int removed =
        RemoveStaleTemporariesIn(folder.target.Descriptor(), folder.targetPath, isLeftover);
    if (removed > 0) record_.TemporariesRemoved += removed;
}

}  // namespace tarnwell
