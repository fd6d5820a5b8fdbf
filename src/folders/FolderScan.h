#pragma once
// The one loop over a folder's entries that the counting operations share.

#include <string>
#include <utility>

#include "platform/FileFolderListing.h"
#include "util/StringUtil.h"

namespace tarnwell {

// Lists the folder, calling visit(entry, listing) for each entry; visit
// returns false to stop. 0 or the errno that ended the listing.
template <typename Visit>
int ScanFolder(const std::string& path, Visit visit) {
    FolderListing listing;
    if (const int error = listing.Open(path)) return error;
    FolderEntry entry;
    while (listing.Next(entry)) {
        if (!visit(std::as_const(entry), listing)) return 0;
    }
    return listing.Error();
}

// "*.*" matches every file, with or without an extension; other patterns
// match as file patterns do, without regard to case.
inline bool NameMatchesPattern(const std::string& name, const std::string& pattern) {
    return pattern == "*.*" || MatchFileName(name, pattern, false);
}

inline bool IsWalkFile(FileKind kind) {
    return kind == FileKind::Regular || kind == FileKind::Symlink;
}

}  // namespace tarnwell
