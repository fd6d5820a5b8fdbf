#pragma once
// What the file system of a backup's target can store: permission bits,
// owners, symbolic links, names that differ only in case, some characters,
// files of 4 GiB and more, fine times. Found out once per file system, from
// its type and, where the type does not settle it (always for FUSE), by a
// small probe in a folder of it that removes only what it created.

#include <sys/types.h>

#include <deque>
#include <string>
#include <utility>

namespace tarnwell {

struct TargetCapabilities {
    // How report lines name the file system: "FAT32", "exFAT", "NTFS", "ext4", ...
    std::string typeName;
    bool keepsModes = true;
    // Whether owners and groups stay as set; asked only of a run as root
    // (ownersAsked), since no other run can set them.
    bool keepsOwners = true;
    bool ownersAsked = false;
    bool storesLinks = true;
    bool caseSensitive = true;
    // The characters of \ : * ? " < > | that a name cannot hold here.
    std::string forbiddenCharacters;
    bool storesTrailingDot = true;
    bool storesTrailingSpace = true;
    bool storesNonUtf8Names = true;
    // Files must stay below 4 GiB (the FAT family).
    bool below4GiB = false;
    // The finest step of stored last-write times, in nanoseconds.
    long timeResolution = 1;
    bool unnamedTemporaries = true;  // O_TMPFILE
    bool kernelCopy = true;          // copy_file_range within the file system
    bool probed = false;             // a probe ran (else the type alone answered)
};

// Largest file the FAT family stores: 4 GiB less one byte.
inline constexpr long long kFatFileLimit = 4294967295LL;

// The capabilities of the file system that holds the open folder (any
// descriptor, O_PATH too). Where the folder cannot be written, the answers
// the type gives stand.
TargetCapabilities FindTargetCapabilities(int folder);

class FolderHandle;

// The answers per file system for one run: each device is asked once.
class TargetCapabilityCache {
  public:
    // The capabilities of the file system holding the open folder, told
    // apart by the device the handle has already read.
    const TargetCapabilities& For(FolderHandle& folder);
    // The file systems asked so far, in the order they were first asked.
    const std::deque<std::pair<dev_t, TargetCapabilities>>& All() const { return known_; }
    void Clear() { known_.clear(); }

  private:
    // A deque: the answers handed out stay where they are as more are added.
    std::deque<std::pair<dev_t, TargetCapabilities>> known_;
};

}  // namespace tarnwell
