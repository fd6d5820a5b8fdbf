/*
 * Overwrites a regular file's bytes with zeros in place. overwrite_file_at opens the name for
 * writing without following a link. OverwriteOpenFile checks the kind and length, has WriteZeros
 * write 1 MiB chunks and then fsyncs. The descriptor is closed whatever happened.
 */
#include "platform/FileOverwrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/FileFaults.h"

namespace tarnwell {
namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

int WriteZeros(int file, off_t length, const std::string& path) {
    const std::vector<char> zeros(kChunkBytes, 0);
    off_t offset = 0;
    while (offset < length) {
        if (const int injected = InjectedFileError(FileCall::WriteData, path)) return injected;
        // A short write only advances the offset, so the next round writes the rest; 2.5 MiB takes
        // writes of 1, 1 and 0.5 MiB.
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(length - offset, kChunkBytes));
        const ssize_t n = pwrite(file, zeros.data(), wanted, offset);
        if (n < 0) {
            // EINTR retries the same offset and asks the seam again on that round.
            if (errno == EINTR) continue;
            return errno;
        }
        offset += n;
    }
    return 0;
}

int OverwriteOpenFile(int file, const std::string& path, bool toClusterSize,
                      long long clusterSize) {
    struct stat status {};
    if (const int injected = InjectedFileError(FileCall::Stat, path)) return injected;
    if (fstat(file, &status) != 0) return errno;
    if (!S_ISREG(status.st_mode)) return EINVAL;
    off_t length = status.st_size;
    // Rounds up to a cluster multiple, which extends the file; 10000 bytes with 4096-byte clusters
    // become 12288.
    if (toClusterSize && clusterSize > 0 && length % clusterSize != 0)
        length += clusterSize - length % clusterSize;
    if (const int error = WriteZeros(file, length, path)) return error;
    if (const int injected = InjectedFileError(FileCall::SyncFileSystem, path)) return injected;
    return fsync(file) == 0 ? 0 : errno;
}

}  // namespace

int overwrite_file(const std::string& path, int overwriteMode, bool toClusterSize,
                   long long clusterSize) {
    return overwrite_file_at(AT_FDCWD, path.c_str(), path, overwriteMode, toClusterSize,
                             clusterSize);
}

int overwrite_file_at(int folder, const char* name, const std::string& path, int overwriteMode,
                      bool toClusterSize, long long clusterSize) {
    if (overwriteMode != 0) return EINVAL;
    if (const int injected = InjectedFileError(FileCall::OpenFile, path)) return injected;
    const int file =
        openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return errno;
    int error = OverwriteOpenFile(file, path, toClusterSize, clusterSize);
    // An earlier error wins over the close's errno, and an injected close error is returned only
    // when everything else worked.
    const int injected = InjectedFileError(FileCall::CloseFile, path);
    if (close(file) != 0 && error == 0) error = errno;
    return error != 0 ? error : injected;
}

}  // namespace tarnwell
