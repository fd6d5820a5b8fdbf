/*
 * Each wrapper first asks the test seam for an injected error and returns it without touching the
 * file system. Otherwise it makes the *at system call and maps success to 0 and failure to errno.
 * The path forms pass AT_FDCWD, so a relative path resolves against the working directory.
 */
#include "platform/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileFaults.h"

namespace tarnwell {

int MakeFolder(const std::string& path) {
    return MakeFolderIn(AT_FDCWD, path.c_str());
}

int MakeFolderIn(int folder, const char* name) {
    if (const int injected = InjectedFileError(FileCall::MakeFolder, name)) return injected;
    return mkdirat(folder, name, 0777) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) {
    return RemoveFileIn(AT_FDCWD, path.c_str(), path);
}

int RemoveFileIn(int folder, const char* name, const std::string& path) {
    if (const int injected = InjectedFileError(FileCall::Remove, path)) return injected;
    return unlinkat(folder, name, 0) == 0 ? 0 : errno;
}

int RemoveFolderIn(int folder, const char* name) {
    if (const int injected = InjectedFileError(FileCall::RemoveFolder, name)) return injected;
    return unlinkat(folder, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

int SetOwnerWritable(const std::string& path, bool writable) {
    return SetOwnerWritableIn(AT_FDCWD, path.c_str(), writable);
}

int SetOwnerWritableIn(int folder, const char* name, bool writable) {
    struct stat status {};
    // The seam is asked once for each system call, so a test can fail the stat and the mode change
    // separately.
    if (const int injected = InjectedFileError(FileCall::Stat, name)) return injected;
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (const int injected = InjectedFileError(FileCall::SetMode, name)) return injected;
    // Masking with 07777 drops the file-type bits: a read-only 0100444 made writable is set to
    // 0644.
    const mode_t mode = writable ? (status.st_mode | S_IWUSR) : (status.st_mode & ~S_IWUSR);
    // With AT_SYMLINK_NOFOLLOW a link that took the file's place is refused, not followed.
    return fchmodat(folder, name, mode & 07777, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

}  // namespace tarnwell
