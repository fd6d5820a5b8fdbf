#pragma once
// Reading the kernel's table of mounted file systems (/proc/self/mountinfo)
// and choosing the mount that holds a path.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

struct MountEntry {
    dev_t device;            // the file system's device number ("major:minor")
    std::string mountPoint;  // unescaped ("\040" back to a blank)
    // The folder of the file system that the mount shows ("/" for the whole
    // file system, a deeper folder for a bind mount); unescaped.
    std::string root;
};

// The entries of a mountinfo text in file order (later mounts last); lines
// that cannot be read are skipped.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// The mount point of the mount that holds realPath (an absolute path without
// links, "." or ".."), whose file system has the given device number: the
// longest mount point above or at the path among the entries of that device,
// the later entry winning a tie (it is mounted over the earlier one). When no
// entry has the device (as with some file systems' subvolumes), the longest
// mount point above the path. "" when no entry lies above the path.
std::string ChooseMountPoint(const std::vector<MountEntry>& entries, std::string_view realPath,
                             dev_t device);

}  // namespace tarnwell
