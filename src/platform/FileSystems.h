#pragma once
// Questions about the mounted file system that holds a folder or path:
// whether it is a virtual one (proc, sysfs, devtmpfs, ...) that a walk must
// not enter, and its block size and free space.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace tarnwell {

// True when the open folder lies on a kernel-made file system whose "files"
// can block or claim any size: proc, sysfs, devtmpfs, devpts, cgroup, ...
bool IsVirtualFileSystem(int folderDescriptor);

// The file-system type named in /proc/self/mountinfo for a device, or "";
// `source`, when given, gets the mount's source (a device, an image, ...).
std::string FileSystemTypeOfDevice(dev_t device, std::string* source = nullptr);

struct FileSystemSpace {
    std::int64_t blockSize = 0;  // statvfs f_bsize
    double bytesAvailable = 0;   // to an unprivileged user
};

// statvfs(3) of the path; 0 or the errno of the failure.
int ReadFileSystemSpace(const std::string& path, FileSystemSpace& space);

}  // namespace tarnwell
