#include "engine/FileCompare.h"

#include <cstdlib>

#include "engine/FileTimes.h"

namespace tarnwell {
namespace {

// A file's universal time cut to the minute ("2026-03-31 23:59") and its
// rounded minute stamp.
struct MinuteTime {
    bool ok = false;
    std::string text;
    std::int32_t stamp = 0;
};

MinuteTime ReadMinuteTime(const FileInfo& info) {
    MinuteTime time;
    std::int16_t error = kFileTimeOk;
    const std::string text = FileModifiedUtc(info, false, error, time.stamp);
    time.ok = error == kFileTimeOk;
    if (time.ok) time.text = text.substr(0, text.size() - 3);
    return time;
}

bool SameMonth(const MinuteTime& a, const MinuteTime& b) {
    return a.text.compare(0, 7, b.text, 0, 7) == 0;
}

}  // namespace

std::int64_t FileLengthOrMax(const std::string& path) {
    const FileInfo info = ReadFileInfo(path);
    return info.IsFile() ? info.length : kLengthUnreadable;
}

bool FilesDiffer(const FileInfo& source, const FileInfo& backup) {
    if (!source.IsFile() || !backup.IsFile()) return true;
    if (source.kind != backup.kind || source.length != backup.length) return true;
    const MinuteTime a = ReadMinuteTime(source);
    const MinuteTime b = ReadMinuteTime(backup);
    if (!a.ok || !b.ok) return true;
    if (a.text == b.text) return false;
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
    if (!a.ok || !b.ok || a.text >= b.text) return false;
    // One minute apart is within the rounding of the two times.
    return b.stamp - a.stamp != 1;
}

bool SourceIsOlder(const std::string& sourcePath, const std::string& backupPath) {
    return SourceIsOlder(ReadFileInfo(sourcePath), ReadFileInfo(backupPath));
}

}  // namespace tarnwell
