#include "platform/FileFaults.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace tarnwell {
namespace {

// The walk's helpers ask from threads of their own: one call at a time, so
// that a test's fault may count and record without locks of its own; a
// concurrent fault is called outside the lock.
struct InstalledFault {
    std::recursive_mutex lock;
    std::shared_ptr<const FileFault> fault;
    bool concurrent = false;
    std::atomic<bool> installed{false};
};

InstalledFault& Installed() {
    static InstalledFault installed;
    return installed;
}

void Install(FileFault fault, bool concurrent) {
    InstalledFault& installed = Installed();
    const std::lock_guard<std::recursive_mutex> hold(installed.lock);
    installed.fault = fault ? std::make_shared<const FileFault>(std::move(fault)) : nullptr;
    installed.concurrent = concurrent;
    installed.installed = installed.fault != nullptr;
}

}  // namespace

void SetFileFault(FileFault fault) {
    Install(std::move(fault), false);
}

void SetConcurrentFileFault(FileFault fault) {
    Install(std::move(fault), true);
}

bool FileFaultInstalled() {
    return Installed().installed;
}

int InjectedFileError(FileCall call, const std::string& path) {
    InstalledFault& installed = Installed();
    if (!installed.installed) return 0;
    std::unique_lock<std::recursive_mutex> hold(installed.lock);
    const std::shared_ptr<const FileFault> fault = installed.fault;
    if (!fault) return 0;
    if (installed.concurrent) hold.unlock();
    return (*fault)(call, path);
}

}  // namespace tarnwell
