#pragma once
// What one lstat(2) says about a path. Links are never followed: a symbolic
// link is described as itself. Callers that listed and stat'ed a file once
// keep this record and decide everything else from it.

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace tarnwell {

enum class FileKind { Regular, Symlink, Folder, Other };

struct FileInfo {
    bool exists = false;
    int error = 0;  // errno of the failed lstat when !exists
    FileKind kind = FileKind::Other;
    std::int64_t length = 0;           // bytes; for a link, the length of its text
    std::int64_t modifiedSeconds = 0;  // st_mtim, UTC
    long modifiedNanoseconds = 0;
    std::int64_t accessedSeconds = 0;
    long accessedNanoseconds = 0;
    unsigned mode = 0;        // permission bits (07777)
    unsigned owner = 0;       // st_uid
    unsigned group = 0;       // st_gid
    std::uint64_t links = 0;  // names the file has (st_nlink)

    // The walk's "files": regular files and symbolic links.
    bool IsFile() const {
        return exists && (kind == FileKind::Regular || kind == FileKind::Symlink);
    }
};

FileInfo FileInfoFromStat(const struct stat& status);
// lstat(2) of the path.
FileInfo ReadFileInfo(const std::string& path);
// The same for a name in an open folder (fstatat with AT_SYMLINK_NOFOLLOW):
// no path lookup beyond the name itself. The test seam sees the name.
FileInfo ReadFileInfoAt(int folder, const char* name);

// The path without trailing "/" ("/" itself stays): a trailing "/" would make
// lstat and O_NOFOLLOW follow a link at the last component.
std::string WithoutTrailingSlashes(const std::string& path);

// strerror(3) text of an errno value.
std::string ErrorText(int error);

}  // namespace tarnwell
