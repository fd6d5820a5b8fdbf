#include "platform/FileCopyAtomic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/FileFaults.h"
#include "platform/FileTemporaries.h"

namespace tarnwell {
namespace {

constexpr std::int64_t kChunkBytes = 1 << 20;

// An open file descriptor that is closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

// The copy's data file while it is written: unnamed (name empty) or named.
struct Temporary {
    Descriptor file;
    std::string name;
};

bool KernelCannotCopy(int error) {
    return error == EXDEV || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

int CreateTemporary(const TargetSpot& spot, Temporary& temporary) {
    int error =
        FileFaultInstalled() ? InjectedFileError(FileCall::CreateTemporary, spot.FolderPath()) : 0;
    if (error == 0) {
        const int fd = openat(spot.Folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            temporary.file.Reset(fd);
            return 0;
        }
        error = errno;
    }
    // File systems without O_TMPFILE answer one of these; use a named temporary.
    if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) return error;
    return CreateUnderNewName(temporary.name, [&](const std::string& name) {
        if (const int injected =
                InjectedFileError(FileCall::CreateTemporary, spot.FolderPath() + name))
            return injected;
        const int fd = openat(spot.Folder(), name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        temporary.file.Reset(fd);
        return 0;
    });
}

int CopyByReadWrite(int from, int to, std::int64_t left, const std::string& target) {
    std::vector<char> buffer(kChunkBytes);
    while (left > 0) {
        if (const int injected = InjectedFileError(FileCall::CopyData, target)) return injected;
        const ssize_t got =
            read(from, buffer.data(),
                 static_cast<std::size_t>(std::min<std::int64_t>(left, kChunkBytes)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return errno;
            done += put;
        }
        left -= got;
    }
    return 0;
}

// Copies the `length` bytes that fstat gave (a file that shrinks meanwhile
// ends the copy early), through the kernel's copy path where it is offered and
// read/write elsewhere. Both advance the file offsets, so the fallback goes on
// where the kernel stopped. A file that reports no length is read to its end:
// some file systems do not keep one.
int CopyData(int from, int to, std::int64_t length, const std::string& target) {
    std::int64_t left = length > 0 ? length : std::numeric_limits<std::int64_t>::max();
    while (left > 0) {
        int error = InjectedFileError(FileCall::CopyData, target);
        if (error == 0) {
            const ssize_t copied =
                copy_file_range(from, nullptr, to, nullptr,
                                static_cast<std::size_t>(std::min(left, kChunkBytes)), 0);
            if (copied == 0) return 0;
            if (copied > 0) {
                left -= copied;
                continue;
            }
            error = errno;
        }
        if (error == EINTR) continue;
        if (KernelCannotCopy(error)) return CopyByReadWrite(from, to, left, target);
        return error;
    }
    return 0;
}

// Gives the open unnamed file a name. Linking the descriptor itself is the
// cheapest way but needs CAP_DAC_READ_SEARCH; without it the kernel answers
// ENOENT, and the link goes through /proc (from then on straight away).
int LinkDescriptor(int file, int folder, const char* name) {
    static std::atomic<bool> throughProc{false};
    if (!throughProc.load(std::memory_order_relaxed)) {
        if (linkat(file, "", folder, name, AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT) return errno;
    }
    char procPath[40];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", file);
    if (linkat(AT_FDCWD, procPath, folder, name, AT_SYMLINK_FOLLOW) != 0) return errno;
    throughProc.store(true, std::memory_order_relaxed);
    return 0;
}

// Makes the unnamed data file the target: linked straight in under the
// target's name, or under a temporary name that is then renamed over an
// existing target. A named data file is moved in.
int LinkTemporaryIn(const TargetSpot& spot, const Temporary& temporary, ExistingTarget existing) {
    if (!temporary.name.empty())
        return MoveTemporaryIn(spot, temporary.name, existing != ExistingTarget::Refuse);
    const auto linkTo = [&](const char* name) {
        return LinkDescriptor(temporary.file.Get(), spot.Folder(), name);
    };
    if (existing != ExistingTarget::Replace) {
        int error = InjectedFileError(FileCall::LinkIn, spot.Path());
        if (error == 0) error = linkTo(spot.Name());
        if (error != EEXIST || existing == ExistingTarget::Refuse) return error;
        // A file turned up under the name since the caller looked: replace it.
    }
    std::string name;
    if (const int error = CreateUnderNewName(
            name, [&](const std::string& candidate) { return linkTo(candidate.c_str()); }))
        return error;
    return MoveTemporaryIn(spot, name, true);
}

int CopyRegularFile(const FileAt& source, const TargetSpot& spot, ExistingTarget existing) {
    if (const int injected = InjectedFileError(FileCall::OpenFile, source.path)) return injected;
    Descriptor from(openat(source.folder, source.name,
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (from.Get() < 0) return errno;
    // The open file, not the earlier lstat, says what is copied: still a
    // regular file, and the length, bits and times that go with the data.
    struct stat status {};
    if (fstat(from.Get(), &status) != 0) return errno;
    if (!S_ISREG(status.st_mode)) return EINVAL;

    Temporary temporary;
    if (const int error = CreateTemporary(spot, temporary)) return error;
    int error = CopyData(from.Get(), temporary.file.Get(), status.st_size, spot.Path());
    if (error == 0 && fchmod(temporary.file.Get(), (status.st_mode & 0777) | S_IWUSR) != 0)
        error = errno;
    if (error == 0) error = InjectedFileError(FileCall::SetTimes, spot.Path());
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (error == 0 && futimens(temporary.file.Get(), times) != 0) error = errno;
    if (error == 0) return LinkTemporaryIn(spot, temporary, existing);
    if (!temporary.name.empty()) DiscardTemporary(spot, temporary.name);
    return error;
}

int ReadLinkText(const FileAt& source, std::size_t sizeHint, std::string& text) {
    std::vector<char> buffer(std::max<std::size_t>(sizeHint, 64) + 1);
    for (;;) {
        const ssize_t n = readlinkat(source.folder, source.name, buffer.data(), buffer.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(n));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A link is made under a temporary name, given the source link's times, and
// then moved in (there is no unnamed link to link in).
int CopySymlink(const FileAt& source, const FileInfo& info, const TargetSpot& spot,
                ExistingTarget existing) {
    std::string text;
    if (const int error = ReadLinkText(source, static_cast<std::size_t>(info.length), text))
        return error;
    std::string name;
    if (const int error = CreateUnderNewName(name, [&](const std::string& candidate) {
            return symlinkat(text.c_str(), spot.Folder(), candidate.c_str()) == 0 ? 0 : errno;
        }))
        return error;
    int error = InjectedFileError(FileCall::SetTimes, spot.Path());
    const timespec times[2] = {{info.accessedSeconds, info.accessedNanoseconds},
                               {info.modifiedSeconds, info.modifiedNanoseconds}};
    if (error == 0 && utimensat(spot.Folder(), name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    if (error == 0) return MoveTemporaryIn(spot, name, existing != ExistingTarget::Refuse);
    DiscardTemporary(spot, name);
    return error;
}

int CopyToSpot(const FileAt& source, const FileInfo& info, const TargetSpot& spot,
               ExistingTarget existing) {
    if (spot.Error() != 0) return spot.Error();
    switch (info.kind) {
        case FileKind::Regular:
            return CopyRegularFile(source, spot, existing);
        case FileKind::Symlink:
            return CopySymlink(source, info, spot, existing);
        default:
            return EINVAL;
    }
}

}  // namespace

int CopyFileAtomically(const std::string& source, const std::string& target, bool replace) {
    const FileInfo info = ReadFileInfo(source);
    if (!info.exists) return info.error;
    if (!info.IsFile()) return EINVAL;
    const TargetSpot spot(target);
    return CopyToSpot({AT_FDCWD, source.c_str(), source}, info, spot,
                      replace ? ExistingTarget::Replace : ExistingTarget::Refuse);
}

int CopyFileAtomically(const FileAt& source, const FileInfo& info, const FileAt& target,
                       ExistingTarget existing) {
    const TargetSpot spot(target.folder, target.name, target.path);
    return CopyToSpot(source, info, spot, existing);
}

}  // namespace tarnwell
