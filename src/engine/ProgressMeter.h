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

    void Start(TimePoint now);
    // A file of the walk was dealt with (copied or found up to date).
    void FileDone(std::int64_t bytes) {
        ++files_;
        bytes_ += static_cast<double>(bytes);
    }
    // Whether the window is due to be told again (a few times a second).
    bool Due(TimePoint now);
    // The progress now, given the count so far and the bytes copied.
    RunProgress Read(TimePoint now, const IncludedCountFigures& total, double bytesCopied) const;

  private:
    TimePoint started_{};
    TimePoint shown_{};
    std::int64_t files_ = 0;
    double bytes_ = 0;
};

}  // namespace tarnwell
