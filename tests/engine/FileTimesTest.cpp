/*
 * Tests the time helpers on times in field form built from UTC seconds, and the modified-time
 * readers on files whose times the temporary tree sets to the second. RoundToMinute and
 * ApplyZoneOffset change a SystemTime in place, and MinuteStamp reads one. The disk fixture shares
 * an error code and a stamp that each read writes, preset to 99 and -1 so that a read that fails
 * to set them shows in the checks.
 */
#include <gtest/gtest.h>

#include "engine/FileTimes.h"
#include "support/ScopedTimeZone.h"
#include "support/TempTree.h"
#include "util/DateTime.h"

namespace tarnwell {
namespace {

// UtcSystemTime converts with offset 0; a failed conversion fails the calling test, but a time is
// still returned.
SystemTime Fields(int year, int month, int day, int hour, int minute, int second = 0) {
    SystemTime time;
    EXPECT_TRUE(UtcSystemTime(test::UtcTime(year, month, day, hour, minute, second), 0, time));
    return time;
}

// From 31 seconds up, the minute rounds up, carrying into the hour and the day. A round-up that
// would leave the month keeps the minute instead, as on 31 March and on 28 February 2025, which is
// not a leap year.
TEST(RoundToMinute, RoundsUpPastHalfAMinuteButStaysInTheMonth) {
    const struct {
        SystemTime in;
        std::string expected;
    } cases[] = {
        {Fields(2026, 3, 31, 23, 59, 45), "2026-03-31 23:59"},  // seconds dropped
        {Fields(2026, 3, 15, 23, 59, 45), "2026-03-16 00:00"},
        {Fields(2026, 3, 29, 23, 59, 45), "2026-03-30 00:00"},
        {Fields(2026, 4, 30, 23, 59, 31), "2026-04-30 23:59"},
        {Fields(2025, 2, 28, 23, 59, 59), "2025-02-28 23:59"},
        {Fields(2025, 2, 27, 23, 59, 59), "2025-02-28 00:00"},
        {Fields(2026, 3, 15, 10, 20, 30), "2026-03-15 10:20"},
        {Fields(2026, 3, 15, 10, 20, 31), "2026-03-15 10:21"},
        {Fields(2026, 3, 15, 10, 59, 50), "2026-03-15 11:00"},
        {Fields(2026, 3, 15, 22, 59, 50), "2026-03-15 23:00"},
    };
    // The loop takes each case by copy, because RoundToMinute writes into it.
    for (auto c : cases) {
        RoundToMinute(c.in);
        EXPECT_EQ(LocalTimeText(c.in), c.expected);
        // Seconds end at 0 whether the time rounded up or not.
        EXPECT_EQ(c.in.second, 0);
    }
}

// Offsets are in minutes, so 330 adds 5:30. Carries and borrows cross days, months and years, and
// take leap years into account: 2024-03-01 02:00 minus 300 gives 29 February, while 2026 gives the
// 28th.
TEST(ApplyZoneOffset, CarriesIntoDaysMonthsAndYears) {
    const struct {
        SystemTime in;
        int offset;
        std::string expected;
    } cases[] = {
        {Fields(2026, 3, 15, 10, 20), 60, "2026-03-15 11:20"},
        {Fields(2026, 3, 15, 10, 20), 330, "2026-03-15 15:50"},
        {Fields(2026, 3, 31, 22, 45), 120, "2026-04-01 00:45"},
        {Fields(2026, 12, 31, 23, 30), 60, "2027-01-01 00:30"},
        {Fields(2024, 2, 28, 23, 0), 120, "2024-02-29 01:00"},
        {Fields(2026, 3, 15, 10, 20), -210, "2026-03-15 06:50"},
        {Fields(2026, 3, 1, 2, 0), -300, "2026-02-28 21:00"},
        {Fields(2024, 3, 1, 2, 0), -300, "2024-02-29 21:00"},
        {Fields(2026, 1, 1, 0, 10), -60, "2025-12-31 23:10"},
        {Fields(2026, 3, 1, 0, 0), 0, "2026-03-01 00:00"},
    };
    for (auto c : cases) {
        ApplyZoneOffset(c.in, c.offset);
        EXPECT_EQ(LocalTimeText(c.in), c.expected) << c.offset;
    }
}

// Counts minutes since 00:00 on the 1st: 30 days × 1440 + 23 × 60 + 59 = 44639.
TEST(MinuteStamp, CountsFromTheStartOfTheMonth) {
    EXPECT_EQ(MinuteStamp(Fields(2026, 3, 1, 0, 0)), 0);
    EXPECT_EQ(MinuteStamp(Fields(2026, 3, 2, 1, 5)), 1440 + 65);
    EXPECT_EQ(MinuteStamp(Fields(2026, 3, 31, 23, 59)), 44639);
}

class FileTimesOnDisk : public ::testing::Test {
  protected:
    test::TempTree tree;
    std::int16_t error = 99;
    std::int32_t stamp = -1;
};

TEST_F(FileTimesOnDisk, UniversalTimeKeepsItsSecondsAndRoundsTheStamp) {
    tree.WriteFile("f", "x");
    // With 999999999 ns the text still shows :45; the fraction does not round the seconds up.
    tree.SetModified("f", test::UtcTime(2026, 3, 15, 23, 59, 45), 999999999);
    EXPECT_EQ(FileModifiedUtc(tree.Path("f"), false, error, stamp), "2026-03-15 23:59:45");
    EXPECT_EQ(error, kFileTimeOk);
    EXPECT_EQ(stamp, 15 * 1440);  // 00:00 on the 16th
    // With true, the same time comes out in ISO form with "T" and a "+00:00" offset.
    EXPECT_EQ(FileModifiedUtc(tree.Path("f"), true, error, stamp), "2026-03-15T23:59:45+00:00");
}

TEST_F(FileTimesOnDisk, LocalTimeAddsTheZoneOffset) {
    tree.WriteFile("f", "x");
    // 22:40:31 rounds to 22:41. In POSIX TZ texts the sign is reversed, so IST-5:30 gives 22:41 +
    // 5:30 = 04:11 on 1 April, and NST+3:30 gives 19:11. FileModifiedDay follows the local date.
    tree.SetModified("f", test::UtcTime(2026, 3, 31, 22, 40, 31));
    const struct {
        const char* zone;
        std::string expected;
        std::int32_t day;
    } cases[] = {
        {"IST-5:30", "2026-04-01 04:11", JulianDayNumber(2026, 4, 1)},
        {"NST+3:30", "2026-03-31 19:11", JulianDayNumber(2026, 3, 31)},
        {"UTC0", "2026-03-31 22:41", JulianDayNumber(2026, 3, 31)},
    };
    for (const auto& c : cases) {
        // A fixed zone without summer time, so "the offset of now" is known.
        test::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(FileModifiedLocal(tree.Path("f"), error, stamp), c.expected) << c.zone;
        EXPECT_EQ(error, kFileTimeOk);
        EXPECT_EQ(FileModifiedDay(tree.Path("f")), c.day) << c.zone;
    }
}

// SetModified sets the link's own time, and the reader reports that time, not the target's.
TEST_F(FileTimesOnDisk, ALinkHasItsOwnTime) {
    tree.WriteFile("target", "x");
    tree.MakeSymlink("link", "target");
    tree.SetModified("target", test::UtcTime(2026, 1, 1, 0, 0, 0));
    tree.SetModified("link", test::UtcTime(2026, 2, 2, 2, 2, 2));
    EXPECT_EQ(FileModifiedUtc(tree.Path("link"), false, error, stamp), "2026-02-02 02:02:02");
}

TEST_F(FileTimesOnDisk, FailuresGiveTheirCodes) {
    // A missing file gives an empty text with kFileTimeCannotOpen, and a day of 0.
    EXPECT_EQ(FileModifiedLocal(tree.Path("missing"), error, stamp), "");
    EXPECT_EQ(error, kFileTimeCannotOpen);
    EXPECT_EQ(FileModifiedUtc(tree.Path("missing"), false, error, stamp), "");
    EXPECT_EQ(error, kFileTimeCannotOpen);
    EXPECT_EQ(FileModifiedDay(tree.Path("missing")), 0);

    // The FileInfo overload allows a time no file on disk holds.
    FileInfo farFuture;
    farFuture.exists = true;
    farFuture.kind = FileKind::Regular;
    farFuture.modifiedSeconds = 400000000000LL;  // beyond the year 9999
    // A time that cannot be turned into fields gives kFileTimeCannotRead, not the open error.
    EXPECT_EQ(FileModifiedUtc(farFuture, false, error, stamp), "");
    EXPECT_EQ(error, kFileTimeCannotRead);
    EXPECT_EQ(FileModifiedDay(farFuture), 0);
}

}  // namespace
}  // namespace tarnwell
