#include "platform/FileFaults.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace tarnwell {
namespace {

// The walk's readers ask from threads of their own: one call at a time, so
// that a test's fault may count and record without locks of its own.
struct InstalledFault {
    std::recursive_mutex lock;
    FileFault fault;
    std::atomic<bool> installed{false};
};

InstalledFault& Installed() {
    static InstalledFault installed;
    return installed;
}

}  // namespace

void SetFileFault(FileFault fault) {
    InstalledFault& installed = Installed();
    const std::lock_guard<std::recursive_mutex> hold(installed.lock);
    installed.fault = std::move(fault);
    installed.installed = static_cast<bool>(installed.fault);
}

bool FileFaultInstalled() {
    return Installed().installed;
}

int InjectedFileError(FileCall call, const std::string& path) {
    InstalledFault& installed = Installed();
    if (!installed.installed) return 0;
    const std::lock_guard<std::recursive_mutex> hold(installed.lock);
    return installed.fault ? installed.fault(call, path) : 0;
}

}  // namespace tarnwell
