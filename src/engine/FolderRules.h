#pragma once
// The rules a folder chosen for the source, target or setups field must pass:
// never a recycle bin or trash folder, and source and target never the same
// folder nor one inside the other. Paths end in "/".

#include <string>
#include <string_view>

namespace tarnwell {

// True when `path` lies in a recycle bin: a first-level folder below the mount
// point `mountPoint` whose name begins with RECYCLED, RECYCLER or $RECYCLE.BIN
// (any case, as on disks written by Windows), or is .Trash or .Trash-<uid>;
// or `path` is `userTrash` (the user's own trash folder) or lies inside it.
// An empty mountPoint or userTrash skips that part of the test.
bool IsRecycleBinPath(std::string_view path, std::string_view mountPoint,
                      std::string_view userTrash);

// The same for a real folder (links resolved): its mount point is looked up,
// and the user's trash is UserTrashFolder() with its links resolved.
bool IsRecycleBin(const std::string& path);

// Why a folder may not become the source while `target` is the target: 24
// (the same folder) or 25 (it lies inside the target); 0 when it may.
// Comparisons are exact; an empty target allows everything.
int SourceFolderRefusal(std::string_view path, std::string_view target);

// Why a folder may not become the target (or setups folder) while `source`
// is the source: 27 (the same folder) or 28 (the source lies inside it); 0
// when it may. An empty source allows everything.
int TargetFolderRefusal(std::string_view path, std::string_view source);

// How the folder `inner` stands to the folder `outer`, decided by the device
// and inode of `inner` and of each folder above it (its real parents, so links
// and bind mounts of `outer` count). Folders that cannot be opened are
// compared by their path text.
enum class FolderNesting { Apart, Same, Inside };
FolderNesting NestingOf(const std::string& inner, const std::string& outer);

// The rules a setup's folders pass before an operation runs on them, whatever
// loaded the setup: full paths, no recycle bin, and the source neither the
// target nor inside it (a target inside the source stays allowed). An empty
// folder is not tested; `withTarget` false tests the source alone (a listing).
enum class FolderRuleBreak {
    None,
    SourceNotFullPath,
    TargetNotFullPath,
    RecycleBin,
    SameFolder,
    SourceInsideTarget,
};
FolderRuleBreak CheckRunFolders(const std::string& source, const std::string& target,
                                bool withTarget);
// The message of a broken rule, naming the folder concerned.
std::string FolderRuleText(FolderRuleBreak broken, const std::string& source,
                           const std::string& target);

}  // namespace tarnwell
