/*
 * Prepares copies of the files of one folder on worker threads, ahead of a walk that takes them
 * one by one in index order. The walk calls StartFolder, then HasRoomFor and Add for increasing
 * indexes, then Take for each file, then EndFolder. Workers pick the first Waiting job from jobs_,
 * build its PreparedCopy outside the lock, and mark it Ready. The lock guards folders_, jobs_,
 * heldBytes_, working_ and stopping_. waiting_ wakes the workers, and finished_ wakes Take and
 * DropAll.
 */
#include "engine/CopyAhead.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/Descriptor.h"

namespace tarnwell {

// Shared by every job of a folder, so a job still being worked on keeps its descriptors and paths
// after folders_ is replaced or reset.
struct CopyAhead::Folders {
    Descriptor source;
    Descriptor target;
    std::string sourcePath;
    std::string targetPath;
    long timeResolution = 1;
};

// Waiting, then Working (a thread holds it outside the lock), then Ready (copy filled). It is held
// by shared_ptr, so a worker can keep a job that has already left jobs_.
struct CopyAhead::Job {
    enum class State { Waiting, Working, Ready };

    std::shared_ptr<const Folders> folders;
    std::size_t index = 0;
    std::string name;
    std::int64_t length = 0;
    State state = State::Waiting;
    PreparedCopy copy;
};

int DefaultCopyAheadThreads() {
    // A value that is not a number reads as 0, which means no threads; "12" is clamped to 8.
    if (const char* set = std::getenv("TARNWELL_COPY_AHEAD_THREADS"); set && *set)
        return std::clamp(std::atoi(set), 0, 8);
    // hardware_concurrency may report 0, which is raised to 1; 16 processors give 4 threads.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
}

CopyAhead::CopyAhead(int threads) {
    try {
        // If a thread cannot be started, the loop stops and the threads already started are kept.
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for; with none the walk makes every copy.
    }
    usable_ = !threads_.empty();
}

CopyAhead::~CopyAhead() {
    // No job is pending or in progress before the threads are told to stop; workers look at
    // stopping_ only between jobs.
    DropAll();
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    waiting_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void CopyAhead::SwitchOff() {
    DropAll();
    usable_ = false;
}

void CopyAhead::StartFolder(int sourceFolder, int targetFolder, const std::string& sourcePath,
                            const std::string& targetPath, long timeResolution) {
    DropAll();
    auto folders = std::make_shared<Folders>();
    // Duplicated with close-on-exec. If either duplicate fails, folders_ becomes null, so
    // HasRoomFor returns false and Add ignores its files.
    folders->source.Reset(fcntl(sourceFolder, F_DUPFD_CLOEXEC, 0));
    folders->target.Reset(fcntl(targetFolder, F_DUPFD_CLOEXEC, 0));
    folders->sourcePath = sourcePath;
    folders->targetPath = targetPath;
    folders->timeResolution = timeResolution;
    const std::lock_guard<std::mutex> hold(lock_);
    folders_ = folders->source.Get() >= 0 && folders->target.Get() >= 0 ? std::move(folders)
                                                                         : nullptr;
}

void CopyAhead::EndFolder() {
    DropAll();
    const std::lock_guard<std::mutex> hold(lock_);
    folders_.reset();
}

bool CopyAhead::HasRoomFor(std::int64_t length) const {
    const std::lock_guard<std::mutex> hold(lock_);
    // For example, with 30 MiB held, a 3 MiB file has no room, because the 32 MiB bound (33554432
    // bytes) would be passed.
    return usable_ && folders_ && length <= kLargestFileAhead && jobs_.size() < kCopiesAhead &&
           heldBytes_ + length <= kBytesAhead;
}

std::int64_t CopyAhead::HeldBytes() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return heldBytes_;
}

void CopyAhead::Add(std::size_t index, const char* name, std::int64_t length) {
    auto job = std::make_shared<Job>();
    job->index = index;
    job->name = name;
    job->length = length;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        // Without folders, nothing is added and heldBytes_ does not change.
        if (!folders_) return;
        job->folders = folders_;
        jobs_.push_back(std::move(job));
        heldBytes_ += length;
    }
    waiting_.notify_one();
}

std::optional<PreparedCopy> CopyAhead::Take(std::size_t index) {
    std::shared_ptr<Job> job;
    {
        std::unique_lock<std::mutex> hold(lock_);
        // Files the walk did not copy: their copies go (one still being made
        // goes when its thread is done with it).
        while (!jobs_.empty() && jobs_.front()->index < index) {
            heldBytes_ -= jobs_.front()->length;
            jobs_.pop_front();
        }
        if (jobs_.empty() || jobs_.front()->index != index) return std::nullopt;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        heldBytes_ -= job->length;
        // A job removed while still Waiting is never seen by any worker again, so the walk copies
        // the file itself.
        if (job->state == Job::State::Waiting) return std::nullopt;
        // Working: the lock is released while waiting for its thread to mark it Ready.
        finished_.wait(hold, [&] { return job->state == Job::State::Ready; });
    }
    return std::move(job->copy);
}

void CopyAhead::DropAll() {
    std::deque<std::shared_ptr<Job>> dropped;
    {
        std::unique_lock<std::mutex> hold(lock_);
        dropped.swap(jobs_);
        heldBytes_ = 0;
        // Jobs still being worked on are counted in working_. When this wait ends, each of their
        // workers has given up its reference, so the swapped-out deque holds the last references.
        finished_.wait(hold, [&] { return working_ == 0; });
    }
    // The temporaries close here, outside the lock.
}

std::shared_ptr<CopyAhead::Job> CopyAhead::NextWaiting() {
    for (const std::shared_ptr<Job>& job : jobs_)
        if (job->state == Job::State::Waiting) return job;
    return nullptr;
}

void CopyAhead::Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        std::shared_ptr<Job> job;
        // The predicate also fetches the job; NextWaiting scans from the front, so lower indexes
        // are prepared first.
        waiting_.wait(hold, [&] { return stopping_ || (job = NextWaiting()) != nullptr; });
        if (stopping_) return;
        job->state = Job::State::Working;
        ++working_;
        hold.unlock();

        // The job's own reference keeps these folders alive even if StartFolder or EndFolder has
        // run since.
        const Folders& folders = *job->folders;
        const std::string sourcePath = folders.sourcePath + job->name;
        const std::string targetPath = folders.targetPath + job->name;
        PreparedCopy copy = PrepareUnnamedCopy(
            {folders.source.Get(), job->name.c_str(), sourcePath},
            {folders.target.Get(), job->name.c_str(), targetPath}, folders.timeResolution);

        hold.lock();
        job->copy = std::move(copy);
        job->state = Job::State::Ready;
        // A job dropped meanwhile is held by this thread alone: its temporary
        // closes before the drop learns that nothing is being made.
        hold.unlock();
        job.reset();
        hold.lock();
        --working_;
        // notify_all, because Take and DropAll may both be waiting on finished_ for different
        // conditions.
        finished_.notify_all();
    }
}

}  // namespace tarnwell
