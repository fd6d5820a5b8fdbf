/*
 * Turns a RunProgress snapshot into what the report window shows. ProgressText picks the speed
 * first: files per second when filesPerSecond is not negative, otherwise bytes through FormatSize.
 * It then puts either the percentage from ProgressPercent or the counting notice in front, and
 * adds the time left only when secondsLeft is known. DurationText and TimeLeftText both pad the
 * smaller units with TwoDigits after a larger one.
 */
#include "report/RunProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/NumberFormat.h"
#include "report/SizeFormat.h"

namespace tarnwell {
namespace {

// "05": minutes and seconds after a larger unit keep two digits.
std::string TwoDigits(long long value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

// The time left, rounded as a person says it: seconds under a minute,
// minutes under an hour, then hours and minutes.
std::string TimeLeftText(double seconds) {
    const long long whole = std::llround(seconds);
    // Under a minute the count is at least 1, so 0.3 s reads "about 1 s left" and never "0 s".
    if (whole < 60) return "about " + std::to_string(std::max(whole, 1LL)) + " s left";
    // Adding 30 rounds to the nearest minute: 89 s gives 119 / 60 = 1 min and 90 s gives 2 min.
    // 3599 s gives 60 min, which falls through to "1 h 00 min".
    const long long minutes = (whole + 30) / 60;
    if (minutes < 60) return "about " + std::to_string(minutes) + " min left";
    return "about " + std::to_string(minutes / 60) + " h " + TwoDigits(minutes % 60) + " min left";
}

}  // namespace

int ProgressPercent(const RunProgress& progress) {
    if (!progress.totalKnown) return 0;
    // This truncates instead of rounding: 0.999 gives 99, so 100% shows only at a fraction of 1.
    // Values outside 0..1 are clamped first.
    return static_cast<int>(std::clamp(progress.fraction, 0.0, 1.0) * 100);
}

std::string ProgressText(const RunProgress& progress) {
    const std::string speed =
        progress.filesPerSecond >= 0
            ? FormatNumber(std::round(progress.filesPerSecond), 0) + " files/s"
            : FormatSize(progress.bytesPerSecond, false) + "/s";
    if (!progress.totalKnown) return "Counting the files ...  " + speed;
    std::string text = std::to_string(ProgressPercent(progress)) + "%  " + speed;
    if (progress.secondsLeft >= 0) text += "  " + TimeLeftText(progress.secondsLeft);
    return text;
}

std::string DurationText(long long seconds) {
    // A negative duration shows as "0 s".
    seconds = std::max(seconds, 0LL);
    if (seconds < 60) return std::to_string(seconds) + " s";
    const long long minutes = seconds / 60;
    // For example, 185 s is 3 min, and 185 % 60 = 5 is padded to "3 min 05 s".
    if (minutes < 60) return std::to_string(minutes) + " min " + TwoDigits(seconds % 60) + " s";
    // For example, 3725 s is 62 min, which gives 1 h, "02" min and "05" s.
    return std::to_string(minutes / 60) + " h " + TwoDigits(minutes % 60) + " min " +
           TwoDigits(seconds % 60) + " s";
}

}  // namespace tarnwell
