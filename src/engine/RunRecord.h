#pragma once
// The flags and counters of one operation: zeroed when it starts, changed by
// the walk and by the report window's buttons, read by the summaries.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell {

// Codes of the operations. 11 has no name of its own; its title is a program text.
enum class OperationKind : std::int16_t {
    None = 0,
    FileExistenceCheck = 1,
    ListFolders = 2,
    CheckBackupState = 3,
    BackupAllFiles = 4,
    BackupModifiedFiles = 5,
    Kind11 = 11,
    DeleteTargetFiles = 13,
};

struct RunRecord {
    // Flags.
    bool Cancelled = false;
    bool Found = false;
    bool SuppressDetails = false;
    bool UnattendedRun = false;
    bool IsListing = false;
    bool IsBackup = false;
    bool SourceHasSubfolders = false;
    bool OlderFound = false;
    bool SmallerFound = false;
    bool SkipThumbsDb = false;
    bool PausedOnce = false;
    bool PausedAfterDelete = false;
    // At least one copy of the run is in place without the source's
    // permission bits, or (running as root) its owner and group: the
    // target's file system cannot store them.
    bool ModeNotKept = false;
    bool OwnerNotKept = false;
    // The walk ran to its closing summary (cleared when an operation is
    // started, so a run refused at a check never shows the previous run's).
    bool Finished = false;

    // Counters.
    std::int32_t FoldersCounted = 0;
    std::int32_t FilesCounted = 0;
    std::int32_t NewFiles = 0;
    std::int32_t ModifiedFiles = 0;
    std::int32_t FilesCopied = 0;
    std::int32_t ErrorCount = 0;
    std::int32_t FilesDeleted = 0;
    std::int32_t DeleteErrorCount = 0;
    double BytesCopied = 0;
    // Bytes of the new and modified files found (what a backup copies).
    double BytesToCopy = 0;
    std::int16_t SkippedFiles = 0;
    // Temporaries of an interrupted run that this backup removed.
    std::int32_t TemporariesRemoved = 0;
    // Files not backed up because the target cannot store them (their name,
    // a link, a size of 4 GiB on FAT); not errors.
    std::int32_t FilesNotStorable = 0;

    // The excluded file paths of the setup, split at commas and trimmed.
    std::vector<std::string> ExcludedPaths;

    // Zeroes counters and per-run flags; UnattendedRun and SuppressDetails
    // are set by the caller for each run.
    void ResetCounters() {
        const bool unattended = UnattendedRun;
        const bool suppress = SuppressDetails;
        *this = RunRecord{};
        UnattendedRun = unattended;
        SuppressDetails = suppress;
    }
};

}  // namespace tarnwell
