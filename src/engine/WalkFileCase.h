#pragma once
// One source file as the file procedure sees it: its paths, what one lstat
// of each side said, and the decisions made on the way.

#include <cstdint>
#include <string>

#include "engine/FileCompare.h"
#include "engine/OperationRunner.h"
#include "platform/FileStatus.h"

namespace tarnwell {

// What the file procedure finds and decides for one file.
struct FileCaseState {
    std::size_t index = 0;       // its place in the folder's listing
    const char* name = nullptr;  // the file's name in the folder's listing
    FileInfo source;
    FileInfo target;
    std::int64_t sourceLength = kLengthUnreadable;
    std::int64_t backupLength = 0;
    bool targetExists = false;
    // Nothing at all under the target's name (its lstat, or the target
    // folder's opening, said ENOENT): the copy can be linked straight in.
    bool targetAbsent = false;
    bool withinPeriod = false;
    bool isThumbs = false;
    bool isSkippedThumbs = false;
    bool isOlder = false;
    bool isSmaller = false;
    bool needsCopy = false;
};

// One object serves all files of a folder: the paths are rebuilt in place, so
// that no file costs an allocation once they have grown to the longest name.
struct OperationRunner::FileCase : FileCaseState {
    FileCase(const std::string& sourceFolder, const std::string& targetFolder)
        : sourcePath(sourceFolder),
          targetPath(targetFolder),
          sourceFolderLength(sourceFolder.size()),
          targetFolderLength(targetFolder.size()) {}

    // Starts on the file `fileIndex`, named `fileName`, of the folder.
    void Start(std::size_t fileIndex, const char* fileName) {
        static_cast<FileCaseState&>(*this) = FileCaseState{};
        index = fileIndex;
        name = fileName;
        sourcePath.resize(sourceFolderLength);
        sourcePath += fileName;
        targetPath.resize(targetFolderLength);
        targetPath += fileName;
    }

    std::string sourcePath;
    std::string targetPath;
    std::size_t sourceFolderLength;
    std::size_t targetFolderLength;
};

}  // namespace tarnwell
