#include "platform/FileCopyAtomic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/FileFaults.h"
#include "platform/FileTemporaries.h"

namespace tarnwell {
namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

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
    int error = InjectedFileError(FileCall::CreateTemporary, spot.FolderPath() + "/");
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
                InjectedFileError(FileCall::CreateTemporary, spot.FolderPath() + "/" + name))
            return injected;
        const int fd = openat(spot.Folder(), name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        temporary.file.Reset(fd);
        return 0;
    });
}

int CopyByReadWrite(int from, int to, const std::string& target) {
    std::vector<char> buffer(kChunkBytes);
    for (;;) {
        if (const int injected = InjectedFileError(FileCall::CopyData, target)) return injected;
        const ssize_t got = read(from, buffer.data(), buffer.size());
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
    }
}

// The kernel's copy path; falls back to read/write where it is not offered.
// Both advance the file offsets, so the fallback goes on where the kernel stopped.
int CopyData(int from, int to, const std::string& target) {
    for (;;) {
        int error = InjectedFileError(FileCall::CopyData, target);
        if (error == 0) {
            const ssize_t copied = copy_file_range(from, nullptr, to, nullptr, kChunkBytes, 0);
            if (copied == 0) return 0;
            if (copied > 0) continue;
            error = errno;
        }
        if (error == EINTR) continue;
        if (KernelCannotCopy(error)) return CopyByReadWrite(from, to, target);
        return error;
    }
}

// Makes the data file the target: directly by linking the unnamed file, or
// through a temporary name when an existing target is to be replaced.
int LinkTemporaryIn(const TargetSpot& spot, const Temporary& temporary, bool replace) {
    if (!temporary.name.empty()) return MoveTemporaryIn(spot, temporary.name, replace);
    const std::string procPath = "/proc/self/fd/" + std::to_string(temporary.file.Get());
    const auto linkTo = [&](const std::string& name) {
        if (linkat(AT_FDCWD, procPath.c_str(), spot.Folder(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != ENOENT) return errno;
        // No /proc: linking by the descriptor itself needs CAP_DAC_READ_SEARCH.
        return linkat(temporary.file.Get(), "", spot.Folder(), name.c_str(), AT_EMPTY_PATH) == 0
                   ? 0
                   : errno;
    };
    if (!replace) {
        if (const int injected =
                InjectedFileError(FileCall::LinkIn, spot.FolderPath() + "/" + spot.Name()))
            return injected;
        return linkTo(spot.Name());
    }
    std::string name;
    if (const int error = CreateUnderNewName(name, linkTo)) return error;
    return MoveTemporaryIn(spot, name, true);
}

int CopyRegularFile(const std::string& source, const TargetSpot& spot, bool replace) {
    const std::string target = spot.FolderPath() + "/" + spot.Name();
    if (const int injected = InjectedFileError(FileCall::OpenFile, source)) return injected;
    Descriptor from(
        open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (from.Get() < 0) return errno;
    struct stat status {};
    if (fstat(from.Get(), &status) != 0) return errno;
    if (!S_ISREG(status.st_mode)) return EINVAL;

    Temporary temporary;
    if (const int error = CreateTemporary(spot, temporary)) return error;
    int error = CopyData(from.Get(), temporary.file.Get(), target);
    if (error == 0 && fchmod(temporary.file.Get(), (status.st_mode & 0777) | S_IWUSR) != 0)
        error = errno;
    if (error == 0) error = InjectedFileError(FileCall::SetTimes, target);
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (error == 0 && futimens(temporary.file.Get(), times) != 0) error = errno;
    if (error == 0) return LinkTemporaryIn(spot, temporary, replace);
    if (!temporary.name.empty()) DiscardTemporary(spot, temporary.name);
    return error;
}

int ReadLinkText(const std::string& path, std::size_t sizeHint, std::string& text) {
    std::vector<char> buffer(std::max<std::size_t>(sizeHint, 64) + 1);
    for (;;) {
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            text.assign(buffer.data(), static_cast<std::size_t>(n));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int CopySymlink(const std::string& source, const struct stat& status, const TargetSpot& spot,
                bool replace) {
    std::string text;
    if (const int error = ReadLinkText(source, static_cast<std::size_t>(status.st_size), text))
        return error;
    std::string name;
    if (const int error = CreateUnderNewName(name, [&](const std::string& candidate) {
            return symlinkat(text.c_str(), spot.Folder(), candidate.c_str()) == 0 ? 0 : errno;
        }))
        return error;
    int error = InjectedFileError(FileCall::SetTimes, spot.FolderPath() + "/" + spot.Name());
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (error == 0 && utimensat(spot.Folder(), name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    if (error == 0) return MoveTemporaryIn(spot, name, replace);
    DiscardTemporary(spot, name);
    return error;
}

}  // namespace

int CopyFileAtomically(const std::string& source, const std::string& target, bool replace) {
    struct stat status {};
    if (lstat(source.c_str(), &status) != 0) return errno;
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) return EINVAL;
    const TargetSpot spot(target);
    if (spot.Error() != 0) return spot.Error();
    return S_ISLNK(status.st_mode) ? CopySymlink(source, status, spot, replace)
                                   : CopyRegularFile(source, spot, replace);
}

}  // namespace tarnwell
