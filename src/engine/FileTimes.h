#pragma once
// A file's last-write time in the two textual forms the engine compares:
// local time to the minute, and universal time to the second. The time comes
// from one lstat (a link's own time); callers that hold a FileInfo already
// pass it instead of the path.

#include <cstdint>
#include <string>

#include "platform/FileStatus.h"

namespace tarnwell {

// File-time error codes.
inline constexpr std::int16_t kFileTimeOk = 0;
inline constexpr std::int16_t kFileTimeCannotOpen = -1;  // the file could not be stat'ed
inline constexpr std::int16_t kFileTimeCannotRead = -2;  // its time has no calendar form

// A broken-down time as the calendar shows it.
struct SystemTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
};

// Whether a time (seconds since 1970, UTC) falls in the years 1..9999.
constexpr bool HasCalendarForm(std::int64_t seconds) {
    return seconds >= -62135596800 && seconds <= 253402300799;
}
// The UTC calendar form of a time; false when it has none (HasCalendarForm).
bool UtcSystemTime(std::int64_t seconds, long nanoseconds, SystemTime& time);
// Seconds over 30 round up to the next minute, except at 23:59 near a month's
// end (day 28 or later in February, 30 or later otherwise), where they are
// dropped so the month stays the same. Seconds become 0 in every case.
void RoundToMinute(SystemTime& time);
// Adds an offset in minutes (east positive), carrying into hours, days,
// months and years.
void ApplyZoneOffset(SystemTime& time, int offsetMinutes);
// Minutes from the start of the month: (day - 1) * 1440 + hour * 60 + minute.
std::int32_t MinuteStamp(const SystemTime& time);

// "2026-03-31 23:59"
std::string LocalTimeText(const SystemTime& time);
// "2026-03-31 23:59:45", or "2026-03-31T23:59:45+00:00" when iso.
std::string UtcTimeText(const SystemTime& time, bool iso);

// The local last-write time, rounded to the minute, with the local offset of now.
std::string FileModifiedLocal(const FileInfo& info, std::int16_t& error, std::int32_t& minuteStamp);
std::string FileModifiedLocal(const std::string& path, std::int16_t& error,
                              std::int32_t& minuteStamp);
// The universal last-write time with its seconds; the minute stamp is rounded.
std::string FileModifiedUtc(const FileInfo& info, bool iso, std::int16_t& error,
                            std::int32_t& minuteStamp);
std::string FileModifiedUtc(const std::string& path, bool iso, std::int16_t& error,
                            std::int32_t& minuteStamp);
// The Julian day number of the local last-write date; 0 when it cannot be read.
std::int32_t FileModifiedDay(const FileInfo& info);
std::int32_t FileModifiedDay(const std::string& path);

}  // namespace tarnwell
