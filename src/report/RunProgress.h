#pragma once
// How far a walk has come, as the report window shows it beside its text: a
// bar with the share done, the copy speed and the time left, and the same
// figures in one line of text.

#include <string>

namespace tarnwell {

struct RunProgress {
    // The total is known (the background count is complete): `fraction` holds.
    bool totalKnown = false;
    double fraction = 0;  // 0..1
    double bytesPerSecond = 0;
    // Seconds left at the pace so far; negative while that cannot be told.
    double secondsLeft = -1;
    // A deletion's pace, shown instead of the bytes when not negative.
    double filesPerSecond = -1;
};

// The whole percentage done, 0..100.
int ProgressPercent(const RunProgress& progress);
// "37%  1.2 MB/s  about 2 min left" ("37%  120 files/s ..." for a deletion);
// while the total is not known, "Counting the files ...  1.2 MB/s".
std::string ProgressText(const RunProgress& progress);
// A duration in seconds as "45 s", "3 min 05 s", "1 h 02 min 05 s".
std::string DurationText(long long seconds);

}  // namespace tarnwell
