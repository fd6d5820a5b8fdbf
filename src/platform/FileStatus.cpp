/*
 * Builds a FileInfo from a struct stat and reads one with fstatat without following a link. A
 * failed or injected stat yields a record with exists false and only its error set. The file also
 * trims trailing slashes and gives strerror text.
 */
#include "platform/FileStatus.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/FileFaults.h"

namespace tarnwell {
namespace {

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISLNK(mode)) return FileKind::Symlink;
    if (S_ISDIR(mode)) return FileKind::Folder;
    return FileKind::Other;
}

}  // namespace

FileInfo FileInfoFromStat(const struct stat& status) {
    FileInfo info;
    info.exists = true;
    info.kind = KindOf(status.st_mode);
    info.length = status.st_size;
    info.modifiedSeconds = status.st_mtim.tv_sec;
    info.modifiedNanoseconds = status.st_mtim.tv_nsec;
    info.accessedSeconds = status.st_atim.tv_sec;
    info.accessedNanoseconds = status.st_atim.tv_nsec;
    // Keeps the permission, setuid, setgid and sticky bits; the file-type bits are dropped because
    // kind carries them.
    info.mode = status.st_mode & 07777;
    info.links = status.st_nlink;
    info.owner = status.st_uid;
    info.group = status.st_gid;
    return info;
}

FileInfo ReadFileInfo(const std::string& path) {
    return ReadFileInfoAt(AT_FDCWD, path.c_str());
}

FileInfo ReadFileInfoAt(int folder, const char* name) {
    struct stat status {};
    int error = InjectedFileError(FileCall::Stat, name);
    if (error == 0 && fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) error = errno;
    if (error != 0) {
        FileInfo missing;
        missing.error = error;
        return missing;
    }
    return FileInfoFromStat(status);
}

std::string WithoutTrailingSlashes(const std::string& path) {
    const std::size_t last = path.find_last_not_of('/');
    // "a/b//" becomes "a/b". A path of slashes only becomes "/", and an empty path stays empty.
    if (last == std::string::npos) return path.empty() ? path : "/";
    return path.substr(0, last + 1);
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace tarnwell
