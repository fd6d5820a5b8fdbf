/*
 * Checks the calendar helpers: day numbers from dates and from date texts, leap years and month
 * lengths, and the local date and time texts, the current day and the zone offset. Time-dependent
 * cases fix the instant with UtcTime and set the zone with ScopedTimeZone. Each check therefore
 * sees one known zone for its scope only, whatever the machine's own zone is.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ScopedTimeZone.h"
#include "support/TempTree.h"
#include "util/DateTime.h"

namespace tarnwell {
namespace {

using test::ScopedTimeZone;
using test::UtcTime;

TEST(DateTime, JulianDayNumbers) {
    // 2000-02-29 and 2000-03-01 differ by one, so the year 2000 keeps its leap day. 1970-01-01 and
    // 2000-01-01 lie 10957 days apart.
    const struct {
        int year, month, day;
        std::int32_t jdn;
    } cases[] = {
        {2000, 1, 1, 2451545}, {1970, 1, 1, 2440588},   {2000, 2, 29, 2451604},
        {2000, 3, 1, 2451605}, {1858, 11, 17, 2400001}, {2026, 12, 31, 2461406},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JulianDayNumber(c.year, c.month, c.day), c.jdn) << c.year << "-" << c.month;
    }
    // Day numbers count days across a non-leap century year.
    EXPECT_EQ(JulianDayNumber(1900, 3, 1) - JulianDayNumber(1900, 2, 28), 1);
}

// Day, month and year may be joined by '-', '.' or '/', or written year first, and outer spaces
// are allowed. An impossible date, a missing field, trailing text, an extra sign or empty text
// gives 0.
TEST(DateTime, DateStringToJdn) {
    const struct {
        std::string text;
        std::int32_t jdn;
    } cases[] = {
        {"01-01-2000", 2451545},
        {"1.1.2000", 2451545},
        {"01/01/2000", 2451545},
        {"2000-01-01", 2451545},
        {" 31-12-2026 ", 2461406},
        {"29-02-2024", JulianDayNumber(2024, 2, 29)},
        {"29-02-2023", 0},
        {"31-04-2026", 0},
        {"05-13-2026", 0},
        {"00-01-2026", 0},
        {"12-2026", 0},
        {"1-1-2000x", 0},
        {"-1-1-2000", 0},
        {"1--1-2000", 0},
        {"aa-bb-cccc", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DateStringToJdn(c.text), c.jdn) << '"' << c.text << '"';
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // "J" and "julian" both pick the every-fourth-year rule, so 1900 leaps there but not under
    // "G".
    EXPECT_TRUE(IsLeapYear(1900, "J"));
    EXPECT_TRUE(IsLeapYear(1900, "julian"));
    EXPECT_FALSE(IsLeapYear(1900, "G"));
    EXPECT_TRUE(IsLeapYear(2000, "G"));
    EXPECT_TRUE(IsLeapYear(2024, "G"));
    EXPECT_FALSE(IsLeapYear(2023, "J"));
    // Negative years follow the same rules: -4 divides by 4, while -100 is a century not divisible
    // by 400.
    EXPECT_TRUE(IsLeapYear(-4, "G"));
    EXPECT_FALSE(IsLeapYear(-100, "G"));

    // Month numbers outside 1 to 12 yield 0 days instead of failing.
    const struct {
        int month;
        std::int32_t year;
        std::int32_t days;
    } cases[] = {{2, 1900, 28},  {2, 2000, 29}, {2, 2023, 28}, {1, 2023, 31}, {4, 2023, 30},
                 {12, 2023, 31}, {13, 2000, 0}, {0, 2000, 0},  {-1, 2000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
    }
}

TEST(DateTime, LocalTextsFollowTheTimeZone) {
    // 09:07:03 UTC reads the same under UTC0. Under EST5, five hours west, it reads 04:07:03.
    const std::time_t now = UtcTime(2026, 3, 5, 9, 7, 3);
    {
        ScopedTimeZone zone("UTC0");
        // The first flag puts the time before "on" and the date; the second adds seconds.
        EXPECT_EQ(DateTimeText(now, false, true), "2026-03-05 09:07:03");
        EXPECT_EQ(DateTimeText(now, true, false), "09:07 on 2026-03-05");
        EXPECT_EQ(DateTimeText(now, true, true), "09:07:03 on 2026-03-05");
        EXPECT_EQ(DateTimeText(now, false, false), "2026-03-05 09:07");
    }
    // This zone is declared after the block closes, so UTC0 has already been undone.
    ScopedTimeZone zone("EST5");
    EXPECT_EQ(DateTimeText(now, false, true), "2026-03-05 04:07:03");
}

TEST(DateTime, TodayIsTheLocalCalendarDay) {
    // 23:30 UTC is already 00:30 on the 6th one hour east (CET-1). Ten hours west (HST10) it is
    // still the 5th.
    const std::time_t lateEvening = UtcTime(2026, 3, 5, 23, 30, 0);
    const struct {
        const char* zone;
        std::int32_t jdn;
    } cases[] = {
        {"UTC0", JulianDayNumber(2026, 3, 5)},
        {"CET-1", JulianDayNumber(2026, 3, 6)},
        {"HST10", JulianDayNumber(2026, 3, 5)},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(TodayJdn(lateEvening), c.jdn) << c.zone;
    }
}

// POSIX zone strings give the offset west of UTC, so EST5 yields -300 and IST-5:30 yields +330.
// Leftover seconds round to the nearest minute: 40 s gives ±1, 20 s gives 0.
TEST(DateTime, TimezoneMinutesAreEastPositiveAndRounded) {
    const std::time_t now = UtcTime(2026, 7, 1, 12, 0, 0);
    const struct {
        const char* zone;
        int minutes;
    } cases[] = {
        {"UTC0", 0},
        {"EST5", -300},
        {"IST-5:30", 330},
        {"NPT-5:45", 345},
        {"LMT-0:00:40", 1},
        {"LMT-0:00:20", 0},
        {"LMT0:00:40", -1},
        // Summer time counts at the instant asked about.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 120},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(TimezoneMinutes(now), c.minutes) << c.zone;
    }
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // In mid-January the same rule is on standard time, so the offset is 60 rather than the July
    // 120.
    EXPECT_EQ(TimezoneMinutes(UtcTime(2026, 1, 15, 12, 0, 0)), 60);
}

}  // namespace
}  // namespace tarnwell
