#pragma once
// Copies that the walk is about to make, made ready by worker threads while
// the walk decides, asks and reports. Each file's data, bits and times go into
// an unnamed temporary of its target folder; nothing gets a name until the
// walk comes to the file in its own order and puts the copy in place, or
// drops it. So the target, the report and every question stay those of a walk
// that copies one file after the other; a copy made ready and then dropped
// leaves nothing behind.
//
// The copies of one folder at a time, a bounded number and size of them.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileCopyAtomic.h"

namespace tarnwell {

class CopyAhead {
  public:
    // Copies made ready at most at once, and their bytes.
    static constexpr std::size_t kCopiesAhead = 16;
    static constexpr std::int64_t kBytesAhead = 32 << 20;
    // Larger files are copied by the walk itself when it comes to them.
    static constexpr std::int64_t kLargestFileAhead = 8 << 20;

    explicit CopyAhead(int threads);
    ~CopyAhead();
    CopyAhead(const CopyAhead&) = delete;
    CopyAhead& operator=(const CopyAhead&) = delete;

    // Whether copies are made ahead: threads run and nothing switched them off.
    bool Usable() const { return usable_; }
    // Makes no more copies ahead and drops those there are.
    void SwitchOff();

    // The folders the next copies come from and go to (paths ending in "/"),
    // and the target's finest time step. Both descriptors are duplicated: the
    // walk may give its own back. The copies of the folder before are dropped.
    void StartFolder(int sourceFolder, int targetFolder, const std::string& sourcePath,
                     const std::string& targetPath, long timeResolution);
    // Drops the copies of the folder and lets go of its descriptors.
    void EndFolder();
    // Has the copy of file `index` of the folder, `name`, of `length` bytes,
    // made ready; the indexes come in increasing order.
    void Add(std::size_t index, const char* name, std::int64_t length);
    // Whether another copy of `length` bytes fits within the bounds.
    bool HasRoomFor(std::int64_t length) const;
    // The bytes of the copies added and neither taken nor dropped.
    std::int64_t HeldBytes() const;

    // The copy of file `index` once it is ready. Nothing when it was not
    // added or no thread has started on it yet: the walk copies the file
    // itself then. The copies of files before it are dropped.
    std::optional<PreparedCopy> Take(std::size_t index);
    // Drops every copy: waits for those being made and closes their
    // temporaries, so that their space is free again when it returns.
    void DropAll();

  private:
    struct Folders;
    struct Job;

    void Work();
    // The first job no thread has started on (under the lock).
    std::shared_ptr<Job> NextWaiting();

    mutable std::mutex lock_;
    std::condition_variable waiting_;   // a job was added, or stopping
    std::condition_variable finished_;  // a job was made ready
    std::shared_ptr<const Folders> folders_;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::int64_t heldBytes_ = 0;
    int working_ = 0;  // jobs being made ready now
    bool stopping_ = false;
    bool usable_ = false;
    std::vector<std::thread> threads_;
};

// Threads that make copies ready by default: TARNWELL_COPY_AHEAD_THREADS when
// set (0 to 8; 0 makes every copy on the walk's thread), else one per
// processor, from one to four.
int DefaultCopyAheadThreads();

}  // namespace tarnwell
