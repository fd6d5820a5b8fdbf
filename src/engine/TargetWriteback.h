#pragma once
// Has the target drive write a backup's copies while the backup goes on: after
// every so many bytes and files copied, a thread of its own flushes the
// target's file system, so that the disk writes while the walk copies instead
// of all of it after the walk. The run's own flush at the end then finds less
// left to do. Only the end of the run waits for a flush under way. It pays for
// many small files, whose writing the kernel leaves to the end; large files
// the kernel writes while they are copied, and a flush among them only
// interrupts that, so both counts must be reached.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Descriptor.h"

namespace tarnwell {

class TargetWriteback {
  public:
    // Bytes and files copied between two flushes.
    static constexpr std::int64_t kBytesBetween = 64 << 20;
    static constexpr std::int64_t kFilesBetween = 4096;

    // `targetFolder`: an open descriptor of the target folder, whose path is
    // `path` (for the test seam); it is opened again for the flushes.
    TargetWriteback(int targetFolder, std::string path);
    ~TargetWriteback() { Finish(); }
    TargetWriteback(const TargetWriteback&) = delete;
    TargetWriteback& operator=(const TargetWriteback&) = delete;

    // Counts a copy and its bytes; starts a flush when enough have been copied
    // since the last one and it is done.
    void Copied(std::int64_t bytes);
    // Waits for the flush under way or asked for and starts no more. The
    // errno of the first that failed, 0 when none did: a write the drive
    // failed is told to the first flush after it only, which may have been
    // one of these instead of the run's own at the end.
    int Finish();

  private:
    void Work();

    Descriptor folder_;
    const std::string path_;
    std::int64_t bytesSinceFlush_ = 0;
    std::int64_t filesSinceFlush_ = 0;
    std::mutex lock_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool flushing_ = false;
    bool stopping_ = false;
    int error_ = 0;
    std::thread thread_;
};

}  // namespace tarnwell
