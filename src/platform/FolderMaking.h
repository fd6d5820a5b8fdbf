#pragma once
// Making one folder of a backup's target tree like its source folder.

#include <string>

namespace tarnwell {

struct FolderLikeSource {
    unsigned mode = 0755;  // the source folder's permission bits
    unsigned owner = 0;
    unsigned group = 0;
    bool keepMode = true;    // the target stores permission bits
    bool keepOwner = false;  // the run is root and the target stores owners
};

// Makes the folder `name` in the open folder `parent` (mkdirat: the parent is
// not looked up again and nothing above it is made) with the source folder's
// permission bits, setuid, setgid and sticky dropped, never wider than the
// source's; and its owner and group when asked. Failures to set those are
// left alone: the folder is there. `path` names it in full for the test
// seam. 0, EEXIST when something is there already, or the errno of mkdir.
int MakeFolderLikeSource(int parent, const char* name, const std::string& path,
                         const FolderLikeSource& like);

}  // namespace tarnwell
