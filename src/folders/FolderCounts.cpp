// Counting and listing the entries of one folder.

#include <cerrno>

#include "folders/FolderQueries.h"
#include "folders/FolderScan.h"
#include "folders/PathText.h"
#include "platform/EventPump.h"

namespace tarnwell {
namespace {

// Counts (and, on request, names and sizes) the matching files of a folder.
struct FileTally {
    // Held by reference, so the tally must not outlive the pattern it was built from; both callers
    // keep it on their own stack for the call.
    const std::string& pattern;
    bool wantSizes;
    bool stopAtFirst;
    std::vector<std::string>* names;  // null when names are not wanted
    std::int32_t count = 0;
    double size = 0;

    // Returns ScanFolder's result: 0 when the listing ended or was stopped at the first match,
    // otherwise the errno that ended it. Only regular files and symbolic links are tallied, and a
    // size is skipped for an entry whose info reports it missing.
    int Run(const std::string& path) {
        return ScanFolder(path, [&](const FolderEntry& entry, const FolderListing& listing) {
            if (IsWalkFile(entry.kind) && NameMatchesPattern(entry.name, pattern)) {
                ++count;
                if (names) names->push_back(entry.name);
                if (wantSizes) {
                    const FileInfo info = listing.InfoOf(entry.name);
                    if (info.exists) size += static_cast<double>(info.length);
                }
                // Returning false ends the scan with 0, so the count is 1 and any wanted name is
                // already appended; events are not pumped for this entry.
                if (stopAtFirst) return false;
            }
            PumpEvents();
            return true;
        });
    }
};

}  // namespace

// ENOTDIR joins ENOENT, so a file standing where a folder level is expected reads as path not
// found.
int FolderErrorNumber(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return kErrorAccessDenied;
        case ENOENT:
        case ENOTDIR:
            return kErrorPathNotFound;
        default:
            return kErrorOtherBase + error;
    }
}

std::int32_t CountSubfolders(const std::string& path, std::string& errDescription, int& errNumber) {
    errDescription.clear();
    std::string folder = path;
    EnsureTrailingBackslash(folder);
    std::int32_t count = 0;
    // Only real folders count; a symbolic link to a folder is not a subfolder. errNumber is
    // written only on failure.
    const int error = ScanFolder(folder, [&](const FolderEntry& entry, const FolderListing&) {
        if (entry.kind == FileKind::Folder) ++count;
        PumpEvents();
        return true;
    });
    if (error == 0) return count;
    errDescription = ErrorText(error);
    errNumber = FolderErrorNumber(error);
    return -1;
}

std::int32_t CountFilesInFolder(const std::string& path, const std::string& pattern,
                                bool stopAtFirst, std::string& errDescription, double& totalSize) {
    errDescription.clear();
    // Example: passing 5 with "*.*" leaves 5, passing 5 with "*.txt" sets 0, and passing -1 with
    // either pattern sets the summed sizes of the matches.
    const bool wantSizes = totalSize == -1;
    // Counting every file without sizes leaves the caller's total as it was.
    const bool keepTotal = pattern == "*.*" && !wantSizes;
    if (!keepTotal) totalSize = 0;
    FileTally tally{pattern, wantSizes, stopAtFirst, nullptr};
    if (const int error = tally.Run(path)) {
        errDescription = ErrorText(error);
        return -1;
    }
    if (!keepTotal) totalSize = tally.size;
    return tally.count;
}

std::int32_t GetFileNamesInFolder(const std::string& path, std::vector<std::string>& names,
                                  const std::string& pattern, std::string& errDescription,
                                  double& totalSize) {
    errDescription.clear();
    const bool wantSizes = totalSize == -1;
    // Cleared before the scan, so a failed listing also leaves 0.
    totalSize = 0;
    const std::size_t namesBefore = names.size();
    FileTally tally{pattern, wantSizes, false, &names};
    if (const int error = tally.Run(path)) {
        names.resize(namesBefore);  // a failed listing appends nothing
        errDescription = ErrorText(error);
        return -1;
    }
    totalSize = tally.size;
    return tally.count;
}

}  // namespace tarnwell
