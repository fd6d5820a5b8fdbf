/*
 * Reads files whole into strings, and replaces a file's contents by writing a temporary file
 * beside it and renaming it over the target. Readers thus see the old or the new contents. Reads
 * return errno values; the replace returns false, with errno from the failing step.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tarnwell {
namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // "a.txt" gives ".", "/a" gives "/", and "x/y/z" gives "x/y"; rename needs the temporary file
    // in the target's folder.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Creates a new, empty file in `folder` with a name of its own; -1 on failure.
int CreateTemporaryFile(const std::string& folder, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath =
            folder + "/.tnw-save-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only EEXIST moves on to the next counter value; any other error ends the attempts at
        // once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace


// Appends to `contents` without clearing it, retries EINTR, and returns 0 at end of file or the
// errno of a failed read.
int ReadToEnd(int fd, std::string& contents) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            contents.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            return 0;
        } else if (errno != EINTR) {
            return errno;
        }
    }
}

int ReadWholeFile(const std::string& path, std::string& contents) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ReadToEnd(fd, contents);
    close(fd);
    return error;
}

bool ReplaceFileContents(const std::string& path, std::string_view contents) {
    std::string tempPath;
    const int fd = CreateTemporaryFile(FolderOf(path), tempPath);
    if (fd < 0) return false;

    // A file being replaced keeps its permission bits.
    struct stat existing {};
    bool ok = stat(path.c_str(), &existing) != 0 || fchmod(fd, existing.st_mode & 07777) == 0;
    // fsync precedes rename so the name never shows unwritten contents; a failing close also
    // counts.
    ok = ok && WriteAll(fd, contents) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        // Keeps the failing step's errno across unlink for the caller.
        const int error = errno;
        unlink(tempPath.c_str());
        errno = error;
    }
    return ok;
}

}  // namespace tarnwell
