#pragma once
// The comparison rules that decide whether a source file is copied over its
// backup and whether it is older. Times are compared to the minute, and a
// shift by whole half hours up to 8 hours (a time-zone or summer-time change)
// within one month counts as the same time.

#include <cstdint>
#include <string>

#include "platform/FileStatus.h"

namespace tarnwell {

inline constexpr std::int64_t kLengthUnreadable = 2147483647;

// The length in bytes of a file (a link's: its text), or kLengthUnreadable.
std::int64_t FileLengthOrMax(const std::string& path);

// True when the source must be copied over its backup: when either cannot be
// stat'ed (the copy then reports why), when one is a link and the other not,
// when their lengths differ, or when their times differ by more than the
// tolerances allow.
bool FilesDiffer(const FileInfo& source, const FileInfo& backup);
bool FilesDiffer(const std::string& sourcePath, const std::string& backupPath);

// True when the source was written at least 2 minutes before its backup;
// false when either time cannot be read.
bool SourceIsOlder(const FileInfo& source, const FileInfo& backup);
bool SourceIsOlder(const std::string& sourcePath, const std::string& backupPath);

}  // namespace tarnwell
