#pragma once
// The per-folder count line of the report ("   12 files in {source folder}sub/")
// and the free-space caption of the report window.

#include <cstdint>
#include <functional>
#include <string>

namespace tarnwell {

class Report;
class ReportView;
class DiskSpaceQuery;

// What the count line needs to know of the running operation.
struct FolderLineContext {
    std::string sourceFolder;
    bool sourceHasSubfolders = false;
    std::string targetFolder;
    // Whether the target folder itself holds a file; asked only for a delete
    // with a target path long enough to abbreviate.
    std::function<bool()> targetFolderHoldsFile;
};

// "    ? files  in " (-1, unreadable), "    1 file  in ", or the count
// right-aligned in five characters (its rightmost five when longer) and
// " files in ".
std::string FolderCountPart(std::int32_t numFiles);

// The folder path as the count line shows it: for a backup, every occurrence
// of a source folder path longer than 20 characters replaced by
// "{source folder}" when the source has subfolders; for a delete, the target
// folder path (longer than 20 characters, holding a file itself) by
// "{target folder}". Exact, case-sensitive replacement.
std::string AbbreviatedFolder(const FolderLineContext& context, bool isBackupOperation,
                              const std::string& folder);

// Builds the count line of `folder`; nothing for 0 files unless
// `displayZeroFiles`. With `immediateOutput` the line is written through
// Output (with a line end when `crlf`); otherwise it replaces the report's
// pendingFolderLine, for the operation to write before the folder's first
// reported file.
void DisplayNumFilesInFolder(Report& report, const FolderLineContext& context,
                             bool isBackupOperation, const std::string& folder,
                             std::int32_t numFiles, bool crlf, bool displayZeroFiles,
                             bool immediateOutput = false);

// The free-space caption: program text 168, the mount point of the file
// system holding `path`, and its free space ("" when it cannot be read).
std::string FreeSpaceCaption(const std::string& path, DiskSpaceQuery& disk);
// Shows FreeSpaceCaption in the report window's free-space label.
void DisplayFreeSpace(ReportView& view, const std::string& path, DiskSpaceQuery& disk);

}  // namespace tarnwell
