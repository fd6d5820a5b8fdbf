// The recursive count of the files under a folder (no window events here).

#include <sys/types.h>

#include "folders/FolderQueries.h"
#include "folders/FolderScan.h"
#include "folders/PathText.h"
#include "platform/FileSystems.h"

namespace tarnwell {
namespace {

struct TreeCount {
    const std::string& pattern;
    std::int32_t& fileCount;
    std::int16_t& maxFiles;
    bool wantSize;
    double& totalSize;
    std::int32_t& errNumber;

    bool Stopped() const { return errNumber > 0 || maxFiles == -2; }

    // A folder that refuses access is passed over; any other failure stops the walk.
    void RecordFailure(int error) {
        const int number = FolderErrorNumber(error);
        if (number != kErrorAccessDenied) errNumber = number;
    }

    // Counts the files of one folder, then goes into its subfolders. A folder
    // on another device than its parent is first checked for being virtual.
    void CountFolder(const std::string& folder, bool checkFileSystem, dev_t parentDevice) {
        FolderListing listing;
        if (const int error = listing.Open(folder)) return RecordFailure(error);
        const dev_t device = listing.Device();
        if ((checkFileSystem || device != parentDevice) &&
            IsVirtualFileSystem(listing.Descriptor()))
            return;

        std::vector<std::string> subfolders;
        FolderEntry entry;
        while (listing.Next(entry)) {
            if (entry.kind == FileKind::Folder) {
                subfolders.push_back(entry.name);
                continue;
            }
            if (!IsWalkFile(entry.kind) || !NameMatchesPattern(entry.name, pattern)) continue;
            ++fileCount;
            if (wantSize) {
                // A length that cannot be read adds nothing.
                const FileInfo info = listing.InfoOf(entry.name);
                if (info.exists) totalSize += static_cast<double>(info.length);
            }
            if (maxFiles > 0 && fileCount >= maxFiles) {
                maxFiles = -2;
                return;
            }
        }
        if (listing.Error() != 0) return RecordFailure(listing.Error());

        for (const std::string& name : subfolders) {
            CountFolder(folder + name + "/", false, device);
            if (Stopped()) return;
        }
    }
};

}  // namespace

void CountFilesInTree(bool reset, const std::string& path, const std::string& pattern,
                      std::int32_t& fileCount, std::int16_t& maxFiles, bool wantSize,
                      double& totalSize, std::int32_t& errNumber) {
    if (reset) {
        fileCount = 0;
        totalSize = 0;
        errNumber = 0;
    }
    std::string folder = path;
    EnsureTrailingBackslash(folder);
    TreeCount count{pattern, fileCount, maxFiles, wantSize, totalSize, errNumber};
    count.CountFolder(folder, true, 0);
}

}  // namespace tarnwell
