#pragma once
// Overwriting a file before it is deleted, and the cluster size it is
// rounded up to.

#include <cstdint>
#include <string>

namespace tarnwell {

inline constexpr std::int64_t kClusterSizeUnknown = -1;  // the file system could not be asked
inline constexpr std::int64_t kClusterSizeUnusual = -2;  // outside 512..65536 bytes

// The block size of the file system that holds the path (statvfs f_bsize),
// with the bytes free to an unprivileged user in freeBytes; -1 when it cannot
// be asked, -2 when the size lies outside 512..65536 (freeBytes stays -1).
std::int64_t ClusterSize(const std::string& path, double& freeBytes);
// The rule above applied to a block size the file system reported.
std::int64_t AcceptedClusterSize(std::int64_t blockSize, double bytesAvailable, double& freeBytes);

// Overwrites the file's bytes in place (up to the cluster size when asked)
// and flushes them to the disk. A read-only file is left alone unless
// clearReadOnly; a link is never written through. True on success.
bool WipeFile(const std::string& path, int overwriteMode, bool clearReadOnly, bool toClusterSize);
// The same for the name in an open folder; `path` names it in full (for the
// cluster size and the test seam). On failure `error`, when given, gets the
// errno of the failing call (EPERM for a read-only file left alone).
bool WipeFileIn(int folder, const char* name, const std::string& path, int overwriteMode,
                bool clearReadOnly, bool toClusterSize, int* error = nullptr);

}  // namespace tarnwell
