#include "engine/FileCompare.h"

#include <cstdlib>

#include "engine/FileTimes.h"

namespace tarnwell {
namespace {

// A file's universal time cut to the minute ("2026-03-31 23:59" as the
// number 202603312359, which orders as the text does) and its rounded minute
// stamp. Worked out without building the text: this runs for every file
// whose backup has the same length.
struct MinuteTime {
    bool ok = false;
    std::int64_t minute = 0;
    std::int32_t stamp = 0;
};

MinuteTime ReadMinuteTime(const FileInfo& info) {
    MinuteTime time;
    SystemTime fields;
    if (!info.exists || !UtcSystemTime(info.modifiedSeconds, info.modifiedNanoseconds, fields))
        return time;
    time.ok = true;
    time.minute =
        (((fields.year * 100LL + fields.month) * 100 + fields.day) * 100 + fields.hour) * 100 +
        fields.minute;
    RoundToMinute(fields);
    time.stamp = MinuteStamp(fields);
    return time;
}

bool SameMonth(const MinuteTime& a, const MinuteTime& b) {
    return a.minute / 1000000 == b.minute / 1000000;
}

}  // namespace

std::int64_t FileLengthOrMax(const std::string& path) {
    const FileInfo info = ReadFileInfo(path);
    return info.IsFile() ? info.length : kLengthUnreadable;
}

bool FilesDiffer(const FileInfo& source, const FileInfo& backup) {
    if (!source.IsFile() || !backup.IsFile()) return true;
    if (source.kind != backup.kind || source.length != backup.length) return true;
    // The same second is the same minute (a backup made here keeps the time):
    // only a time without a calendar form differs then.
    if (source.modifiedSeconds == backup.modifiedSeconds)
        return !HasCalendarForm(source.modifiedSeconds);
    const MinuteTime a = ReadMinuteTime(source);
    const MinuteTime b = ReadMinuteTime(backup);
    if (!a.ok || !b.ok) return true;
    if (a.minute == b.minute) return false;
    if (!SameMonth(a, b)) return true;
    const std::int32_t difference = std::abs(a.stamp - b.stamp);
    if (difference <= 1) return false;
    return !(difference % 30 == 0 && difference <= 480);
}

bool FilesDiffer(const std::string& sourcePath, const std::string& backupPath) {
    return FilesDiffer(ReadFileInfo(sourcePath), ReadFileInfo(backupPath));
}

bool SourceIsOlder(const FileInfo& source, const FileInfo& backup) {
    const MinuteTime a = ReadMinuteTime(source);
    const MinuteTime b = ReadMinuteTime(backup);
    if (!a.ok || !b.ok || a.minute >= b.minute) return false;
    // One minute apart is within the rounding of the two times.
    return b.stamp - a.stamp != 1;
}

bool SourceIsOlder(const std::string& sourcePath, const std::string& backupPath) {
    return SourceIsOlder(ReadFileInfo(sourcePath), ReadFileInfo(backupPath));
}

}  // namespace tarnwell
