#pragma once
// Calendar helpers: Julian day numbers, month lengths, leap years, the local
// time-zone offset and the date/time texts of report headers.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace tarnwell {

// The Julian day number of a Gregorian date (2000-01-01 is 2451545).
std::int32_t JulianDayNumber(int year, int month, int day);
// A date given as text in day-month-year order ("31-12-2026", "31.12.2026",
// "31/12/2026"), or year first when the year comes first with four digits
// ("2026-12-31"); surrounding blanks are ignored. 0 for anything else,
// including a day that the month does not have.
std::int32_t DateStringToJdn(std::string_view text);
// Today's Julian day number, by the local calendar at `now`.
std::int32_t TodayJdn(std::time_t now);

// Calendar code "G" (Gregorian) or "J" (Julian), by its first letter.
bool IsLeapYear(std::int32_t year, std::string_view calendar);
// 0 for a month outside 1..12.
std::int32_t DaysInMonth(int month, std::int32_t year);

// The local offset from UTC in minutes at `now`, east positive.
int TimezoneMinutes(std::time_t now);

// "2026-11-23 14:05:09" (timeFirst false) or "14:05 on 2026-11-23"
// (timeFirst true, withSeconds false), in local time at `now`.
std::string DateTimeText(std::time_t now, bool timeFirst, bool withSeconds);

}  // namespace tarnwell
