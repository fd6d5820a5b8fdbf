/*
 * Lists one folder by calling getdents64 into a 32 KiB buffer of its own and walking the packed
 * dirent64 records. Open or Read must come first: each resets the position, end flag and error,
 * and installs a buffer. Next hands out entries and calls Refill when the buffer is used up. After
 * an error or the end, Next returns false until the next Open or Read.
 */
#include "platform/FileFolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileFaults.h"

namespace tarnwell {
namespace {

// Large enough for a few hundred entries per call; the same as a directory
// stream's own buffer.
constexpr std::size_t kBufferBytes = 32 * 1024;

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

// Only a name that ends right after one or two dots is skipped; names such as ".x" and "..x" are
// listed.
bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

FolderListing::~FolderListing() {
    Close();
}

// Closes the descriptor only when Open made it; a descriptor handed in through Read stays open for
// its caller.
void FolderListing::Close() {
    if (folder_ >= 0 && owned_) close(folder_);
    folder_ = -1;
    owned_ = false;
    buffer_.reset();
}

int FolderListing::Open(const std::string& path) {
    Close();
    path_ = path;
    filled_ = offset_ = 0;
    atEnd_ = false;
    if (const int injected = InjectedFileError(FileCall::OpenFolder, path))
        return error_ = injected;
    folder_ = open(WithoutTrailingSlashes(path).c_str(),
                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // With O_NOFOLLOW, a link at the last component fails with ELOOP, which is reported as
    // ENOTDIR.
    if (folder_ < 0) return error_ = (errno == ELOOP ? ENOTDIR : errno);
    owned_ = true;
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    return error_ = 0;
}

void FolderListing::Read(int descriptor, const std::string& path) {
    Close();
    path_ = path;
    filled_ = offset_ = 0;
    atEnd_ = false;
    error_ = descriptor < 0 ? EBADF : 0;
    folder_ = descriptor;
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
}

bool FolderListing::Refill() {
    for (;;) {
        const ssize_t got = getdents64(folder_, buffer_.get(), kBufferBytes);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error_ = errno;
            buffer_.reset();
            return false;
        }
        filled_ = static_cast<std::size_t>(got);
        offset_ = 0;
        // Zero bytes means every entry was handed out, so the buffer is freed while the descriptor
        // stays open.
        atEnd_ = got == 0;
        if (atEnd_) buffer_.reset();
        return !atEnd_;
    }
}

bool FolderListing::Next(FolderEntry& entry) {
    if (folder_ < 0 || error_ != 0 || atEnd_) return false;
    if (const int injected = InjectedFileError(FileCall::ReadFolder, path_)) {
        error_ = injected;
        return false;
    }
    for (;;) {
        if (offset_ >= filled_ && !Refill()) return false;
        const auto* raw = reinterpret_cast<const dirent64*>(buffer_.get() + offset_);
        // d_reclen covers the whole record with its padding, so records of 24 and 32 bytes put the
        // third at offset 56.
        offset_ += raw->d_reclen;
        if (IsDotOrDotDot(raw->d_name)) continue;
        entry.name = raw->d_name;
        entry.kind = raw->d_type == DT_UNKNOWN ? InfoOf(entry.name).kind : KindOfEntry(raw->d_type);
        return true;
    }
}

FileInfo FolderListing::InfoOf(const std::string& name) const {
    if (folder_ < 0) {
        FileInfo missing;
        missing.error = EBADF;
        return missing;
    }
    return ReadFileInfoAt(folder_, name.c_str());
}

dev_t FolderListing::Device() const {
    struct stat status {};
    return folder_ >= 0 && fstat(folder_, &status) == 0 ? status.st_dev : 0;
}

}  // namespace tarnwell
