#include "engine/ProgressMeter.h"

#include <algorithm>

namespace tarnwell {
namespace {

constexpr std::chrono::milliseconds kInterval{250};
// Before this share is done the pace says little about the time left.
constexpr double kShareForEstimate = 0.01;

}  // namespace

void ProgressMeter::Start(TimePoint now, Pace pace) {
    pace_ = pace;
    started_ = now;
    shown_ = {};
    files_ = 0;
    bytes_ = 0;
}

bool ProgressMeter::Due(TimePoint now) {
    if (now - shown_ < kInterval) return false;
    shown_ = now;
    return true;
}

RunProgress ProgressMeter::Read(TimePoint now, const IncludedCountFigures& total,
                                double bytesCopied) const {
    RunProgress progress;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const bool byFiles = pace_ == Pace::Files;
    if (seconds > 0) {
        if (byFiles) {
            progress.filesPerSecond = static_cast<double>(files_) / seconds;
        } else {
            progress.bytesPerSecond = bytesCopied / seconds;
        }
    }
    if (!total.complete) return progress;
    progress.totalKnown = true;
    const double fileShare =
        total.files > 0 ? static_cast<double>(files_) / static_cast<double>(total.files) : 1;
    // For a backup files and bytes weigh alike: many small files cost their
    // opening, large ones their bytes.
    const double byteShare = total.bytes > 0 ? bytes_ / total.bytes : fileShare;
    progress.fraction = std::clamp(byFiles ? fileShare : (fileShare + byteShare) / 2, 0.0, 1.0);
    if (progress.fraction >= kShareForEstimate && seconds > 0)
        progress.secondsLeft = seconds * (1 - progress.fraction) / progress.fraction;
    return progress;
}

}  // namespace tarnwell
