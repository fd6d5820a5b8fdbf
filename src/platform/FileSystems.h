#pragma once
// Questions about the mounted file system that holds a path: its mount point,
// whether it is a virtual one (proc, sysfs, devtmpfs, ...) that a walk must
// not enter, and its block size and free space.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace tarnwell {

// True when the open folder lies on a kernel-made file system whose "files"
// can block or claim any size: proc, sysfs, devtmpfs, devpts, cgroup, ...
bool IsVirtualFileSystem(int folderDescriptor);

// The file-system type named in /proc/self/mountinfo for a device, or "".
std::string FileSystemTypeOfDevice(dev_t device);

// The mount point of the file system that holds the path (the deepest mount
// point that is a prefix of the path with its links resolved), without a
// trailing "/" except for "/" itself; "" when the path is empty or no part of
// it exists.
std::string MountPointOf(const std::string& path);

struct FileSystemSpace {
    std::int64_t blockSize = 0;       // statvfs f_bsize
    double bytesAvailable = 0;        // to an unprivileged user
    double bytesTotal = 0;
};

// statvfs(3) of the path; 0 or the errno of the failure.
int ReadFileSystemSpace(const std::string& path, FileSystemSpace& space);

}  // namespace tarnwell
