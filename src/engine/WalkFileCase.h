#pragma once
// One source file as the file procedure sees it: its paths, what one lstat
// of each side said, and the decisions made on the way.

#include <cstdint>
#include <string>

#include "engine/FileCompare.h"
#include "engine/OperationRunner.h"
#include "platform/FileStatus.h"

namespace tarnwell {

struct OperationRunner::FileCase {
    std::string sourcePath;
    std::string targetPath;
    FileInfo source;
    FileInfo target;
    std::int64_t sourceLength = kLengthUnreadable;
    std::int64_t backupLength = 0;
    bool targetExists = false;
    bool withinPeriod = false;
    bool isThumbs = false;
    bool isSkippedThumbs = false;
    bool isOlder = false;
    bool isSmaller = false;
    bool needsCopy = false;
};

}  // namespace tarnwell
