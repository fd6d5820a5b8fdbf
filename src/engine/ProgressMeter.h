#pragma once
// The walk's progress against the background count of the included files:
// the files and bytes the walk has been through, read against the count's
// totals, and how often the window is told.

#include <chrono>
#include <cstdint>

#include "engine/IncludedCount.h"
#include "report/RunProgress.h"

namespace tarnwell {

class ProgressMeter {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // What the pace and the share done are read from: bytes and files for a
    // backup, files alone for a deletion, whose cost is per file.
    enum class Pace { Bytes, Files };

    void Start(TimePoint now, Pace pace = Pace::Bytes);
    // A file of the walk was dealt with (copied, found up to date or deleted).
    void FileDone(std::int64_t bytes) {
        ++files_;
        bytes_ += static_cast<double>(bytes);
    }
    // Whether the window is due to be told again (a few times a second).
    bool Due(TimePoint now);
    // The progress now, given the count so far and the bytes copied.
    RunProgress Read(TimePoint now, const IncludedCountFigures& total, double bytesCopied) const;

  private:
    Pace pace_ = Pace::Bytes;
    TimePoint started_{};
    TimePoint shown_{};
    std::int64_t files_ = 0;
    double bytes_ = 0;
};

}  // namespace tarnwell
