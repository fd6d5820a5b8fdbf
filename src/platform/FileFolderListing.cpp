#include "platform/FileFolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileFaults.h"

namespace tarnwell {
namespace {

FileKind KindOfEntry(unsigned char type) {
    switch (type) {
        case DT_REG:
            return FileKind::Regular;
        case DT_LNK:
            return FileKind::Symlink;
        case DT_DIR:
            return FileKind::Folder;
        default:
            return FileKind::Other;
    }
}

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

FolderListing::~FolderListing() {
    if (folder_) closedir(folder_);
}

int FolderListing::Open(const std::string& path) {
    path_ = path;
    if (const int injected = InjectedFileError(FileCall::OpenFolder, path))
        return error_ = injected;
    const int descriptor = open(WithoutTrailingSlashes(path).c_str(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return error_ = (errno == ELOOP ? ENOTDIR : errno);
    folder_ = fdopendir(descriptor);
    if (!folder_) {
        error_ = errno;
        close(descriptor);
        return error_;
    }
    return error_ = 0;
}

bool FolderListing::Next(FolderEntry& entry) {
    if (!folder_ || error_ != 0) return false;
    if (const int injected = InjectedFileError(FileCall::ReadFolder, path_)) {
        error_ = injected;
        return false;
    }
    for (;;) {
        errno = 0;
        const dirent* raw = readdir(folder_);
        if (!raw) {
            error_ = errno;
            return false;
        }
        if (IsDotOrDotDot(raw->d_name)) continue;
        entry.name = raw->d_name;
        entry.kind = raw->d_type == DT_UNKNOWN ? InfoOf(entry.name).kind : KindOfEntry(raw->d_type);
        return true;
    }
}

FileInfo FolderListing::InfoOf(const std::string& name) const {
    struct stat status {};
    if (!folder_ || fstatat(dirfd(folder_), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        FileInfo missing;
        missing.error = folder_ ? errno : EBADF;
        return missing;
    }
    return FileInfoFromStat(status);
}

dev_t FolderListing::Device() const {
    struct stat status {};
    return folder_ && fstat(dirfd(folder_), &status) == 0 ? status.st_dev : 0;
}

int FolderListing::Descriptor() const {
    return folder_ ? dirfd(folder_) : -1;
}

}  // namespace tarnwell
