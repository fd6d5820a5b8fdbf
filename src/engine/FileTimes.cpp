/*
 * Turns a file's stored modification time (seconds and nanoseconds) into calendar text, either
 * local to the minute or UTC to the second, together with a minute-of-month stamp for comparisons.
 * Both paths start in UtcModified, which maps a missing file or an out-of-range time to an error
 * code. The local path then rounds and shifts by the zone offset. The UTC path formats first and
 * rounds only the copy used for the stamp. The path overloads read the file's status and forward
 * to the FileInfo ones.
 */
#include "engine/FileTimes.h"

#include <cstdio>
#include <ctime>

#include "util/DateTime.h"

namespace tarnwell {
namespace {

// The universal time of the file, or false with error set.
bool UtcModified(const FileInfo& info, SystemTime& time, std::int16_t& error) {
    if (!info.exists) {
        error = kFileTimeCannotOpen;
        return false;
    }
    if (!UtcSystemTime(info.modifiedSeconds, info.modifiedNanoseconds, time)) {
        error = kFileTimeCannotRead;
        return false;
    }
    error = kFileTimeOk;
    return true;
}

// The rounded local time of the file, or false with error set.
bool LocalModified(const FileInfo& info, SystemTime& time, std::int16_t& error) {
    // Rounding happens on the UTC fields before the offset is applied, so the near-month-end test
    // in RoundToMinute sees the UTC date, and ApplyZoneOffset then does all the carrying across
    // days and months.
    if (!UtcModified(info, time, error)) return false;
    RoundToMinute(time);
    // The offset is the one for the current moment, so a file written in another daylight-saving
    // season is still shifted by today's offset.
    ApplyZoneOffset(time, TimezoneMinutes(std::time(nullptr)));
    return true;
}

}  // namespace

bool UtcSystemTime(std::int64_t seconds, long nanoseconds, SystemTime& time) {
    // Checked before the cast, so times outside years 1..9999 never reach gmtime_r and every field
    // fits its 16-bit slot.
    if (!HasCalendarForm(seconds)) return false;
    const auto value = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (!gmtime_r(&value, &fields)) return false;
    time.year = static_cast<std::uint16_t>(fields.tm_year + 1900);
    time.month = static_cast<std::uint16_t>(fields.tm_mon + 1);
    time.dayOfWeek = static_cast<std::uint16_t>(fields.tm_wday);
    time.day = static_cast<std::uint16_t>(fields.tm_mday);
    time.hour = static_cast<std::uint16_t>(fields.tm_hour);
    time.minute = static_cast<std::uint16_t>(fields.tm_min);
    time.second = static_cast<std::uint16_t>(fields.tm_sec);
    // Truncates rather than rounds: 999999999 ns gives 999 ms.
    time.milliseconds = static_cast<std::uint16_t>(nanoseconds / 1000000);
    return true;
}

void RoundToMinute(SystemTime& time) {
    // Skipping the round-up here stops the minute carry from incrementing the day past the month's
    // end. At 23:59:45 on the 31st the result is 23:59:00, while 14:59:31 becomes 15:00:00.
    const bool lastMinuteNearMonthEnd = time.hour == 23 && time.minute == 59 &&
                                        (time.day >= 30 || (time.month == 2 && time.day >= 28));
    if (time.second > 30 && !lastMinuteNearMonthEnd) {
        if (++time.minute == 60) {
            time.minute = 0;
            if (++time.hour == 24) {
                time.hour = 0;
                ++time.day;
            }
        }
    }
    time.second = 0;
    time.milliseconds = 0;
}

void ApplyZoneOffset(SystemTime& time, int offsetMinutes) {
    int year = time.year;
    int month = time.month;
    int day = time.day;
    // A negative offset is applied as a day back plus a positive offset.
    if (offsetMinutes < 0) {
        --day;
        offsetMinutes += 1440;
    }
    // Worked: UTC 2026-03-15 02:10 with offset -300 becomes day 14 and offset 1140, so the minute
    // is 1150, the hour is 2+19=21 and the minute is 10, giving 2026-03-14 21:10.
    int minute = time.minute + offsetMinutes;
    int hour = time.hour + minute / 60;
    minute %= 60;
    day += hour / 24;
    hour %= 24;
    // A day past the month's end becomes the 1st of the next month, and December rolls over into
    // January of the next year.
    if (day > DaysInMonth(month, year)) {
        day = 1;
        if (++month == 13) {
            month = 1;
            ++year;
        }
    } else if (day == 0) {
        if (--month == 0) {
            month = 12;
            --year;
        }
        day = DaysInMonth(month, year);
    }
    time.year = static_cast<std::uint16_t>(year);
    time.month = static_cast<std::uint16_t>(month);
    time.day = static_cast<std::uint16_t>(day);
    time.hour = static_cast<std::uint16_t>(hour);
    time.minute = static_cast<std::uint16_t>(minute);
}

std::int32_t MinuteStamp(const SystemTime& time) {
    // Worked: day 3 at 04:05 gives 2*1440 + 4*60 + 5 = 3125. The count restarts at 0 each month,
    // so stamps from different months do not order.
    return (time.day - 1) * 1440 + time.hour * 60 + time.minute;
}

std::string LocalTimeText(const SystemTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day,
                  time.hour, time.minute);
    return text;
}

std::string UtcTimeText(const SystemTime& time, bool iso) {
    char text[40];
    std::snprintf(text, sizeof text,
                  iso ? "%04d-%02d-%02dT%02d:%02d:%02d+00:00" : "%04d-%02d-%02d %02d:%02d:%02d",
                  time.year, time.month, time.day, time.hour, time.minute, time.second);
    return text;
}

std::string FileModifiedLocal(const FileInfo& info, std::int16_t& error,
                              std::int32_t& minuteStamp) {
    SystemTime time;
    // On failure the stamp is left untouched and the text is empty, and error holds the reason.
    if (!LocalModified(info, time, error)) return "";
    minuteStamp = MinuteStamp(time);
    return LocalTimeText(time);
}

std::string FileModifiedLocal(const std::string& path, std::int16_t& error,
                              std::int32_t& minuteStamp) {
    return FileModifiedLocal(ReadFileInfo(path), error, minuteStamp);
}

std::string FileModifiedUtc(const FileInfo& info, bool iso, std::int16_t& error,
                            std::int32_t& minuteStamp) {
    SystemTime time;
    if (!UtcModified(info, time, error)) return "";
    // Formatted before rounding, so the text keeps the exact seconds while the stamp uses the
    // rounded minute.
    const std::string text = UtcTimeText(time, iso);
    RoundToMinute(time);
    minuteStamp = MinuteStamp(time);
    return text;
}

std::string FileModifiedUtc(const std::string& path, bool iso, std::int16_t& error,
                            std::int32_t& minuteStamp) {
    return FileModifiedUtc(ReadFileInfo(path), iso, error, minuteStamp);
}

std::int32_t FileModifiedDay(const FileInfo& info) {
    SystemTime time;
    // The error code is not passed back, so a caller sees only the 0 result.
    std::int16_t error = kFileTimeOk;
    if (!LocalModified(info, time, error)) return 0;
    return JulianDayNumber(time.year, time.month, time.day);
}

std::int32_t FileModifiedDay(const std::string& path) {
    return FileModifiedDay(ReadFileInfo(path));
}

}  // namespace tarnwell
