/*
 * Calendar arithmetic on Julian day numbers: dates read from text and today's local date both
 * become day numbers through JulianDayNumber, so they can be subtracted to count days.
 * DaysInMonth, through IsLeapYear, is what rejects impossible dates during parsing. LocalTime
 * supplies the local broken-down time for today's date, the zone offset and the header texts.
 */
#include "util/DateTime.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "util/StringUtil.h"

namespace tarnwell {
namespace {

std::tm LocalTime(std::time_t now) {
    std::tm local{};
    // The reentrant POSIX form fills this caller-owned struct instead of a shared static one.
    localtime_r(&now, &local);
    return local;
}

// Reads a run of 1 to 9 digits at the front of `text`, removing it.
bool ReadNumber(std::string_view& text, int& value, std::size_t& digits) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    digits = static_cast<std::size_t>(result.ptr - text.data());
    // from_chars accepts a leading minus, so the sign test keeps negative numbers out; text[0] is
    // read only after a number was found, so the text is not empty then.
    if (result.ec != std::errc() || digits == 0 || digits > 9 || text[0] == '-') return false;
    text.remove_prefix(digits);
    return true;
}

bool IsDateSeparator(char c) {
    return c == '-' || c == '.' || c == '/';
}

}  // namespace

std::int32_t JulianDayNumber(int year, int month, int day) {
    // Fliegel and Van Flandern; every division truncates toward zero.
    const std::int64_t y = year;
    const std::int64_t m = month;
    // a is -1 for January and February and 0 otherwise (March: -11/12 truncates to 0), so those
    // two months count as the end of the previous year. Check: 2000-01-01 gives 2483334 + 336 - 51
    // + 1 - 32075 = 2451545.
    const std::int64_t a = (m - 14) / 12;
    const std::int64_t jdn = (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
                             (3 * ((y + 4900 + a) / 100)) / 4 + day - 32075;
    return static_cast<std::int32_t>(jdn);
}

std::int32_t DateStringToJdn(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int fields[3] = {};
    std::size_t digits[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // Any of the three separators is accepted at each place, so mixed forms such as
            // "31-12/2026" are read too.
            if (text.empty() || !IsDateSeparator(text[0])) return 0;
            text.remove_prefix(1);
        }
        if (!ReadNumber(text, fields[i], digits[i])) return 0;
    }
    if (!text.empty()) return 0;
    // Day-month-year; a four-digit first field is read as year-month-day.
    const bool yearFirst = digits[0] == 4;
    const int day = yearFirst ? fields[2] : fields[0];
    const int month = fields[1];
    const int year = yearFirst ? fields[0] : fields[2];
    // A month outside 1..12 has 0 days, so this one test rejects bad months as well as bad days.
    if (day < 1 || day > DaysInMonth(month, year)) return 0;
    return JulianDayNumber(year, month, day);
}

std::int32_t TodayJdn(std::time_t now) {
    const std::tm local = LocalTime(now);
    return JulianDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool IsLeapYear(std::int32_t year, std::string_view calendar) {
    if (year % 4 != 0) return false;
    // A century year is a leap year only when divisible by 400 in the Gregorian calendar, but
    // always in the Julian one: 1900 is leap for "J", not for "G".
    if (year % 100 != 0 || year % 400 == 0) return true;
    return ToUpperCase(SafeLeft(calendar, 1)) == "J";
}

std::int32_t DaysInMonth(int month, std::int32_t year) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return IsLeapYear(year, "G") ? 29 : 28;
        default:
            return 0;
    }
}

int TimezoneMinutes(std::time_t now) {
    const long offsetSeconds = LocalTime(now).tm_gmtoff;
    // Rounded to the nearest minute, halves away from zero.
    return static_cast<int>((offsetSeconds + (offsetSeconds < 0 ? -30 : 30)) / 60);
}

std::string DateTimeText(std::time_t now, bool timeFirst, bool withSeconds) {
    const std::tm local = LocalTime(now);
    char date[32];
    std::snprintf(date, sizeof date, "%d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    char time[16];
    if (withSeconds) {
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", local.tm_hour, local.tm_min,
                      local.tm_sec);
    } else {
        std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour, local.tm_min);
    }
    return timeFirst ? std::string(time) + " on " + date : std::string(date) + " " + time;
}

}  // namespace tarnwell
