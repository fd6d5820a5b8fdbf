#pragma once
// Free space of the file system that holds a path, and the mount point that
// names that file system ("Free space on /media/usb: ...").

#include <string>

namespace tarnwell {

// The bytes the calling user may still write to the file system holding
// `path` (statvfs f_bavail * f_frsize) and its size (f_blocks * f_frsize).
// A path that does not exist yet is measured at its nearest existing folder.
// 0 on success; -1 on failure, with both out values left as they were.
int GetDiskFreeSpace(const std::string& path, double& freeBytes, double& totalBytes);

// The mount point of the file system holding `path` (its nearest existing
// folder when the path does not exist yet); "" on failure.
std::string MountPointOf(const std::string& path);

// True when `path` exists and is itself a mount point.
bool IsMountPoint(const std::string& path);

// The free-space query as an object, so that callers can be given a full or
// failing disk under test.
class DiskSpaceQuery {
  public:
    virtual ~DiskSpaceQuery() = default;
    // As the free function GetDiskFreeSpace.
    virtual int GetDiskFreeSpace(const std::string& path, double& freeBytes,
                                 double& totalBytes) = 0;
};

// The query that asks the real file system.
DiskSpaceQuery& SystemDiskSpace();

}  // namespace tarnwell
