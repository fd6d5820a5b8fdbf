/*
 * Deletes a name relative to an open folder, or relative to the working folder for a plain path.
 * Absence counts as success both before and after each removal attempt, and failures are retried
 * with waits on the injected clock.
 */
#include "engine/FileDelete.h"

#include <fcntl.h>

#include "engine/FileAttributes.h"
#include "platform/FileCalls.h"
#include "platform/FileStatus.h"

namespace tarnwell {
namespace {

bool IsGone(int folder, const char* name) {
    return !ReadFileInfoAt(folder, name).exists;
}

}  // namespace

bool DeleteFileForce(const std::string& path, bool clearHidden, bool clearReadOnly,
                     bool clearSystem, Clock& clock) {
    // An empty path names nothing, so it counts as already gone.
    if (path.empty()) return true;
    return DeleteFileForceIn(AT_FDCWD, path.c_str(), path, clearHidden, clearReadOnly, clearSystem,
                             clock);
}

bool DeleteFileForceIn(int folder, const char* name, const std::string& path, bool clearHidden,
                       bool clearReadOnly, bool clearSystem, Clock& clock, int* error) {
    if (IsGone(folder, name)) return true;
    // Hidden and system are not attributes here; only read-only has something to clear.
    static_cast<void>(clearHidden);
    static_cast<void>(clearSystem);
    if (clearReadOnly) ClearReadOnlyIn(folder, name);
    for (int attempt = 1;; ++attempt) {
        const int failure = RemoveFileIn(folder, name, path);
        // A removal that reports failure still succeeds when the name is gone afterwards, for
        // instance when another process removed it first.
        if (failure == 0 || IsGone(folder, name)) return true;
        // With 4 attempts there are three waits of 500 ms, and only the last attempt's errno is
        // handed back.
        if (attempt == kDeleteAttempts) {
            if (error) *error = failure;
            return false;
        }
        clock.Sleep(std::chrono::milliseconds(kDeleteRetryWaitMs));
    }
}

}  // namespace tarnwell
