#include "engine/FileDelete.h"

#include "engine/FileAttributes.h"
#include "platform/FileCalls.h"
#include "platform/FileStatus.h"

namespace tarnwell {
namespace {

bool IsGone(const std::string& path) {
    return !ReadFileInfo(path).exists;
}

}  // namespace

bool DeleteFileForce(const std::string& path, bool clearHidden, bool clearReadOnly,
                     bool clearSystem, Clock& clock) {
    if (path.empty() || IsGone(path)) return true;
    // Hidden and system are not attributes here; only read-only has something to clear.
    static_cast<void>(clearHidden);
    static_cast<void>(clearSystem);
    if (clearReadOnly) ClearReadOnly(path);
    for (int attempt = 1;; ++attempt) {
        if (RemoveFile(path) == 0 || IsGone(path)) return true;
        if (attempt == kDeleteAttempts) return false;
        clock.Sleep(std::chrono::milliseconds(kDeleteRetryWaitMs));
    }
}

}  // namespace tarnwell
