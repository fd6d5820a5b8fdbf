#include "platform/FileOpenError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileFaults.h"

namespace tarnwell {
namespace {

int Classify(int error) {
    switch (error) {
        case 0:
            return kFileOpens;
        case EACCES:
        case EPERM:
            return kFileAccessRefused;
        case ETXTBSY:
        case EBUSY:
        case EWOULDBLOCK:
            return kFileBusy;
        case ENOENT:
        case ENOTDIR:
            return kFileMissing;
        default:
            return kFileOtherError;
    }
}

// The errno of reading the file the way a copy reads it.
int TryToRead(const std::string& path) {
    struct stat status {};
    if (const int injected = InjectedFileError(FileCall::Stat, path)) return injected;
    if (lstat(path.c_str(), &status) != 0) return errno;
    if (S_ISLNK(status.st_mode)) {
        if (const int injected = InjectedFileError(FileCall::ReadLink, path)) return injected;
        char text[1];
        return readlink(path.c_str(), text, sizeof text) < 0 ? errno : 0;
    }
    // O_NONBLOCK: a FIFO is not waited on and a held lease answers EWOULDBLOCK.
    if (const int injected = InjectedFileError(FileCall::OpenFile, path)) return injected;
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return errno;
    close(file);
    return 0;
}

}  // namespace

int error_on_file_open(const std::string& path) {
    return Classify(TryToRead(path));
}

}  // namespace tarnwell
