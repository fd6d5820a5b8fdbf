#include "engine/FileWipe.h"

#include "engine/FileAttributes.h"
#include "platform/FileOverwrite.h"
#include "platform/FileStatus.h"
#include "platform/FileSystems.h"

namespace tarnwell {

std::int64_t AcceptedClusterSize(std::int64_t blockSize, double bytesAvailable, double& freeBytes) {
    freeBytes = -1;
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
    const FileInfo info = ReadFileInfo(path);
    if (!info.exists || info.kind != FileKind::Regular) return false;
    if (!(info.mode & S_IWUSR) && (!clearReadOnly || !ClearReadOnly(path))) return false;
    double freeBytes = 0;
    const std::int64_t clusterSize = toClusterSize ? ClusterSize(path, freeBytes) : -1;
    return overwrite_file(path, overwriteMode, toClusterSize, clusterSize) == 0;
}

}  // namespace tarnwell
