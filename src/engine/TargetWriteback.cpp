#include "engine/TargetWriteback.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/FileFaults.h"

namespace tarnwell {

TargetWriteback::TargetWriteback(int targetFolder, std::string path)
    // syncfs needs a descriptor open for reading, not a path-only one.
    : folder_(openat(targetFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      path_(std::move(path)) {}

int TargetWriteback::Finish() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return error_;
}

void TargetWriteback::Copied(std::int64_t bytes) {
    bytesSinceFlush_ += bytes;
    ++filesSinceFlush_;
    if (bytesSinceFlush_ < kBytesBetween || filesSinceFlush_ < kFilesBetween || folder_.Get() < 0 ||
        stopping_)
        return;
    bytesSinceFlush_ = filesSinceFlush_ = 0;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // The drive is still busy with the last flush: this one would only queue up.
        if (flushing_) return;
        wanted_ = true;
    }
    if (thread_.joinable()) {
        wake_.notify_one();
        return;
    }
    try {
        thread_ = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
        // No thread: the run's own flush at the end writes everything.
    }
}

void TargetWriteback::Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        wake_.wait(hold, [this] { return stopping_ || wanted_; });
        // A flush asked for is made even when the run is ending: it is what
        // the run's own flush would write otherwise.
        if (!wanted_) return;
        wanted_ = false;
        flushing_ = true;
        hold.unlock();
        int error = InjectedFileError(FileCall::SyncFileSystem, path_);
        if (error == 0 && syncfs(folder_.Get()) != 0) error = errno;
        hold.lock();
        flushing_ = false;
        if (error_ == 0) error_ = error;
    }
}

}  // namespace tarnwell
