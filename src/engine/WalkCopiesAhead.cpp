// The walk's side of copies made ahead: which of a folder's next files it
// will likely copy, and putting a copy made ready in place when it comes to
// the file. Whatever a copy made ahead did not do exactly as the walk's own
// copy would, the walk drops it and copies the file itself.

#include <algorithm>
#include <cerrno>

#include "engine/CopyAhead.h"
#include "engine/FileCompare.h"
#include "engine/OperationRunner.h"
#include "engine/WalkFileCase.h"
#include "platform/FileCopyAtomic.h"
#include "platform/FileCopyData.h"

namespace tarnwell {

void OperationRunner::StartCopyAhead() {
    if (copyAheadThreads <= 0 || !record_.IsBackup) return;
    if (kind != OperationKind::BackupAllFiles && kind != OperationKind::BackupModifiedFiles) return;
    copyAhead_ = std::make_unique<CopyAhead>(copyAheadThreads);
}

bool OperationRunner::LikelyCopied(FolderState& folder, std::size_t index,
                                   const FileInfo& source) {
    if (!source.exists || source.kind != FileKind::Regular || !ModifiedWithinDays(source))
        return false;
    if (kind == OperationKind::BackupAllFiles) return true;
    if (!TargetReadAheadUsable(folder) || index >= folder.ahead->targetFiles.size()) return false;
    const FileInfo& target = folder.ahead->targetFiles[index];
    if (!target.exists) return target.error == ENOENT;
    return target.IsFile() && FilesDiffer(source, target);
}

void OperationRunner::QueueCopiesAhead(FolderState& folder, const std::string& folderPath,
                                       std::size_t next) {
    if (!copyAhead_ || !copyAhead_->Usable() || !folder.ahead || record_.Cancelled) return;
    // Only into a target folder that the walk has found or made.
    if (!folder.copiesAhead && (folder.copiesDeclined || !folder.target.IsOpen())) return;
    const std::vector<FileInfo>& sources = folder.ahead->sourceFiles;
    const std::size_t end = std::min(sources.size(), next + CopyAhead::kCopiesAhead);
    folder.copiesQueued = std::max(folder.copiesQueued, next);
    for (; folder.copiesQueued < end; ++folder.copiesQueued) {
        const std::size_t index = folder.copiesQueued;
        const FileInfo& source = sources[index];
        if (!LikelyCopied(folder, index, source)) continue;
        // An empty file has no data to wait for, a large one the walk copies itself.
        if (source.length == 0 || source.length > CopyAhead::kLargestFileAhead) continue;
        // The folder is handed to the threads with its first copy: a folder
        // with nothing to copy costs them nothing.
        if (!folder.copiesAhead && !StartCopiesAhead(folder, folderPath, index)) return;
        // Copies made ahead stay well clear of a full target.
        if (!copyAhead_->HasRoomFor(source.length) ||
            !freeSpace_.Roomy(static_cast<double>(copyAhead_->HeldBytes() + source.length)))
            return;
        copyAhead_->Add(index, (*folder.files)[index], source.length);
    }
}

bool OperationRunner::StartCopiesAhead(FolderState& folder, const std::string& folderPath,
                                       std::size_t first) {
    const int source = folder.source.Descriptor();
    const int target = folder.target.Descriptor();
    if (source < 0 || target < 0) return false;
    // Where the data is in memory already, copies wait for no disk: the walk
    // makes them faster alone than threads that share the processors with it.
    // The folder's first copy tells for the folder.
    if (!copiesAheadOfCachedData &&
        DataCached(source, (*folder.files)[first], folder.ahead->sourceFiles[first].length)) {
        folder.copiesDeclined = true;
        return false;
    }
    copyAhead_->StartFolder(source, target, folderPath, folder.targetPath,
                            CapabilitiesOf(folder).timeResolution);
    folder.copiesAhead = true;
    return true;
}

void OperationRunner::EndCopiesAhead(FolderState& folder) {
    if (!folder.copiesAhead) return;
    copyAhead_->EndFolder();
    folder.copiesAhead = false;
}

CopyOutcome OperationRunner::CopyOrPutInPlace(FileCase& file, FolderState& folder) {
    // Both folders are open, the source was stat'ed, a read-only backup was
    // made writable: the copy repeats none of it.
    const FileAt from{folder.source.Descriptor(), file.name, file.sourcePath};
    const FileAt to{folder.target.Descriptor(), file.name, file.targetPath};
    const ExistingTarget existing =
        file.targetAbsent ? ExistingTarget::NotExpected : ExistingTarget::Replace;
    if (folder.copiesAhead) {
        std::optional<PreparedCopy> ready = copyAhead_->Take(file.index);
        if (ready && file.source.exists && file.source.kind == FileKind::Regular) {
            const CopyOutcome outcome = PutPreparedCopyInPlace(*ready, to, existing);
            if (!outcome.Failed()) return outcome;
            if (outcome.side == CopySide::Target && outcome.error == EOPNOTSUPP)
                copyAhead_->SwitchOff();  // no unnamed temporaries on this target
        }
        // A copy made ahead that failed may have met the space the others
        // hold, or a passing fault: the file is copied again, alone, as the
        // walk would have copied it.
        if (ready) copyAhead_->DropAll();
    }
    return CopyFileAtomically(from, file.source, to, existing,
                              folder.capabilities != nullptr ? folder.capabilities->timeResolution
                                                             : 1);
}

}  // namespace tarnwell
