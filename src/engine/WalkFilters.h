#pragma once
// The walk's rules about which subfolders it enters and which files lie in
// the period of the modified-since list. Pure decisions on path text and on
// what one lstat said; the walk supplies the facts it read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

// Both paths with exactly one trailing "/"; true when `path` begins with
// `basePath` (exact, case-sensitive); with excludeEqual an equal path is false.
bool IsPathWithin(std::string_view path, std::string_view basePath, bool excludeEqual);

// The names of recycle bins that count only at the first level below a mount
// point: "RECYCLED", "RECYCLER", "$RECYCLE.BIN" (any case, as Windows disks
// mounted here show them), ".Trash" and ".Trash-<uid>".
bool IsRecycleBinName(std::string_view name);

// The user's own trash folder, $XDG_DATA_HOME/Trash or ~/.local/share/Trash,
// ending in "/"; "" when neither variable says where it is.
std::string UserTrashFolder();

struct SubfolderRules {
    std::string targetFolder;  // never walked as part of the source
    std::string userTrash;     // walked neither itself nor below ("" = none)
    // The source folder followed by each included subfolder, in list order.
    std::vector<std::string> includedFolders;
};

// Whether the subfolder `path` (ending in "/") named `name` is one that no
// walk enters, whatever the setup includes: the target folder, the user's
// trash, a recycle bin just below a mount point.
bool IsNeverWalked(const std::string& path, std::string_view name, bool parentIsMountPoint,
                   const SubfolderRules& rules);
// Whether `path` lies within the source folder's included subfolders.
bool IsIncludedFolder(const std::string& path, const SubfolderRules& rules);

// Whether the walk enters the subfolder `path` (ending in "/") named `name`.
// `parentIsMountPoint` says whether the folder that holds it is a mount point.
bool ShouldWalkSubfolder(const std::string& path, std::string_view name, bool parentIsMountPoint,
                         const SubfolderRules& rules);

// Whether a file is dated within the period: always with no limit (days < 0);
// otherwise when today's day number minus the day number of the file's local
// modification date is at most `days`.
bool ModifiedWithinDays(std::int32_t fileDayJdn, std::int32_t todayJdn, std::int16_t days);

}  // namespace tarnwell
