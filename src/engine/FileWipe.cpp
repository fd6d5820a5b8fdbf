/*
 * Checks that a name in a folder is a regular, writable file, optionally clearing its read-only
 * state first. It then hands the file to the platform overwrite, with the file system's block size
 * when a cluster-sized overwrite is asked for.
 */
#include "engine/FileWipe.h"

#include <fcntl.h>

#include <cerrno>

#include "engine/FileAttributes.h"
#include "platform/FileOverwrite.h"
#include "platform/FileStatus.h"
#include "platform/FileSystems.h"

namespace tarnwell {

std::int64_t AcceptedClusterSize(std::int64_t blockSize, double bytesAvailable, double& freeBytes) {
    freeBytes = -1;
    // Worked: 4096 is returned as it is with freeBytes set, while 131072 gives -2 and freeBytes
    // stays -1.
    if (blockSize < 512 || blockSize > 65536) return kClusterSizeUnusual;
    freeBytes = bytesAvailable;
    return blockSize;
}

std::int64_t ClusterSize(const std::string& path, double& freeBytes) {
    freeBytes = -1;
    FileSystemSpace space;
    if (ReadFileSystemSpace(path, space) != 0) return kClusterSizeUnknown;
    return AcceptedClusterSize(space.blockSize, space.bytesAvailable, freeBytes);
}

bool WipeFile(const std::string& path, int overwriteMode, bool clearReadOnly, bool toClusterSize) {
    return WipeFileIn(AT_FDCWD, path.c_str(), path, overwriteMode, clearReadOnly, toClusterSize);
}

bool WipeFileIn(int folder, const char* name, const std::string& path, int overwriteMode,
                bool clearReadOnly, bool toClusterSize, int* error) {
    int ignored = 0;
    // Writes go to a local when the caller passed no pointer, so every failure path can set the
    // code the same way.
    int& failure = error ? *error : ignored;
    const FileInfo info = ReadFileInfoAt(folder, name);
    if (!info.exists || info.kind != FileKind::Regular) {
        // An existing entry that is not a regular file gives EINVAL, and a missing one passes on
        // the errno from reading its status.
        failure = info.exists ? EINVAL : info.error;
        return false;
    }
    // Only the owner's write bit is tested.
    if (!(info.mode & S_IWUSR) && (!clearReadOnly || !ClearReadOnlyIn(folder, name))) {
        failure = EPERM;
        return false;
    }
    double freeBytes = 0;
    // -1 tells the overwrite that no size was looked up, and freeBytes is not used further.
    const std::int64_t clusterSize = toClusterSize ? ClusterSize(path, freeBytes) : -1;
    failure = overwrite_file_at(folder, name, path, overwriteMode, toClusterSize, clusterSize);
    return failure == 0;
}

}  // namespace tarnwell
