// The progress line of the report window and the durations of the closing line.

#include <gtest/gtest.h>

#include "report/NumberFormat.h"
#include "report/RunProgress.h"

namespace tarnwell {
namespace {

// Each RunProgress gives, in order: whether counting is done, the fraction done, bytes per second,
// seconds left, and an optional files-per-second rate.
TEST(RunProgressText, ShowsShareSpeedAndTimeLeft) {
    // Pins "." and "," so the grouping in the expected texts does not depend on the machine.
    SetNumberSymbols({".", ","});
    struct Case {
        RunProgress progress;
        const char* text;
    };
    // The fraction is cut, not rounded: 0.374 gives 37% and 0.005 gives 0%. It is also held at
    // 100%. A negative time left omits the estimate, anything under a second shows as about 1 s,
    // and 150 s shows as 3 min.
    const Case cases[] = {
        {{false, 0, 0, -1}, "Counting the files ...  0 bytes/s"},
        {{true, 0.005, 2048, -1}, "0%  2.00 KB/s"},
        {{true, 0.374, 1.5 * 1024 * 1024, 42}, "37%  1.50 MB/s  about 42 s left"},
        {{true, 0.5, 0, 0.2}, "50%  0 bytes/s  about 1 s left"},
        {{true, 0.5, 0, 150}, "50%  0 bytes/s  about 3 min left"},
        {{true, 0.1, 0, 3 * 3600 + 5 * 60}, "10%  0 bytes/s  about 3 h 05 min left"},
        {{true, 1.2, 0, 0}, "100%  0 bytes/s  about 1 s left"},
        // A deletion goes by files.
        {{true, 0.5, 0, 150, 1234.4}, "50%  1,234 files/s  about 3 min left"},
        {{false, 0, 0, -1, 0}, "Counting the files ...  0 files/s"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressText(c.progress), c.text);
}

TEST(RunProgressText, DurationsInSecondsMinutesAndHours) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // Negative counts clamp to 0 s. Minutes and seconds are padded to two digits once a larger
    // unit shows, and hours never roll over into days.
    const Case cases[] = {{-3, "0 s"},
                          {0, "0 s"},
                          {59, "59 s"},
                          {60, "1 min 00 s"},
                          {185, "3 min 05 s"},
                          {3600, "1 h 00 min 00 s"},
                          {3725, "1 h 02 min 05 s"},
                          {90000, "25 h 00 min 00 s"}};
    for (const Case& c : cases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tarnwell
