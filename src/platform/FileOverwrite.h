#pragma once
// Overwrites a file's own bytes in place before it is deleted.

#include <string>

namespace tarnwell {

// Writes zero bytes over the whole file (overwriteMode 0, the only mode),
// up to the next multiple of clusterSize when toClusterSize is set and
// clusterSize > 0, then fsyncs. Never follows a link and touches only
// regular files. 0 on success, otherwise the errno of the failure (EINVAL
// for another mode, EINVAL for a file that is not regular).
int overwrite_file(const std::string& path, int overwriteMode, bool toClusterSize,
                   long long clusterSize);
// The same for the name in an open folder; `path` names it in full (for the
// test seam).
int overwrite_file_at(int folder, const char* name, const std::string& path, int overwriteMode,
                      bool toClusterSize, long long clusterSize);

}  // namespace tarnwell
