#include "platform/FileCopyAtomic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/Descriptor.h"
#include "platform/FileCopyData.h"
#include "platform/FileCopyMetadata.h"
#include "platform/FileFaults.h"
#include "platform/FileTemporaries.h"

namespace tarnwell {
namespace {

// Closes a file that was written: 0 or the errno of close(2), which is
// where some file systems report a write that failed.
int CloseWritten(Descriptor& file, const std::string& path) {
    const int fd = file.Release();
    const int error = InjectedFileError(FileCall::CloseFile, path);
    if (close(fd) != 0) return errno;
    return error;
}

// The copy's data file while it is written: unnamed (name empty) or named.
struct Temporary {
    Descriptor file;
    std::string name;
};

// Which temporaries a copy may use.
enum class TemporaryKind { UnnamedOnly, AnyKind };

int CreateTemporary(const TargetSpot& spot, TemporaryKind kind, Temporary& temporary) {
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
    if (kind == TemporaryKind::UnnamedOnly) return EOPNOTSUPP;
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

// Makes the data file the target, closing it on the way: a failed close
// (a write the file system could not complete) keeps it from the target's
// name. The unnamed file is linked straight in under the target's name and
// removed from there again when its close fails; or it is linked under a
// temporary name, closed and renamed over an existing target. A named data
// file is closed and moved in.
int LinkTemporaryIn(const TargetSpot& spot, Temporary& temporary, ExistingTarget existing) {
    const bool replace = existing != ExistingTarget::Refuse;
    if (!temporary.name.empty()) {
        if (const int error = CloseWritten(temporary.file, spot.Path())) {
            DiscardTemporary(spot, temporary.name);
            return error;
        }
        return MoveTemporaryIn(spot, temporary.name, replace);
    }
    const auto linkTo = [&](const char* name) {
        return LinkDescriptor(temporary.file.Get(), spot.Folder(), name);
    };
    if (existing != ExistingTarget::Replace) {
        int error = InjectedFileError(FileCall::LinkIn, spot.Path());
        if (error == 0) error = linkTo(spot.Name());
        if (error == 0) {
            error = CloseWritten(temporary.file, spot.Path());
            // The name was free and holds nothing but this copy: take it away again.
            if (error != 0) DiscardTemporary(spot, spot.Name());
            return error;
        }
        if (error != EEXIST || existing == ExistingTarget::Refuse) return error;
        // A file turned up under the name since the caller looked: replace it.
    }
    std::string name;
    if (const int error = CreateUnderNewName(
            name, [&](const std::string& candidate) { return linkTo(candidate.c_str()); }))
        return error;
    if (const int error = CloseWritten(temporary.file, spot.Path())) {
        DiscardTemporary(spot, name);
        return error;
    }
    return MoveTemporaryIn(spot, name, replace);
}

// fstat of the open source, through the test seam.
int StatOpenFile(int file, const std::string& path, struct stat& status) {
    if (const int injected = InjectedFileError(FileCall::Stat, path)) return injected;
    return fstat(file, &status) == 0 ? 0 : errno;
}

// Whether the source is still what it was when its copy began.
bool Unchanged(const struct stat& before, const struct stat& after) {
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// Copies the open source's data into the temporary until one copy saw no
// change of the source from start to end; `status` is then the source's
// state that the copy holds. The temporary is emptied before each new try.
CopyOutcome CopyUnchangedData(int from, const std::string& sourcePath, int to,
                              const std::string& target, struct stat& status) {
    for (int attempt = 1; attempt <= kCopyAttempts; ++attempt) {
        if (attempt > 1) {
            int error = InjectedFileError(FileCall::WriteData, target);
            if (error == 0 && ftruncate(to, 0) != 0) error = errno;
            if (error != 0) return CopyOutcome::Fault(CopySide::Target, error);
        }
        const CopyOutcome outcome = CopyFileData(from, to, status, target);
        if (outcome.Failed()) return outcome;
        struct stat after {};
        if (const int error = StatOpenFile(from, sourcePath, after))
            return CopyOutcome::Fault(CopySide::Source, error);
        if (Unchanged(status, after)) return {};
        status = after;
    }
    return CopyOutcome::Fault(CopySide::Source, kSourceChanged);
}

// The last-write time a drive that keeps even seconds only (FAT) is given. It
// would drop an odd second; the even second chosen instead rounds to the same
// minute as the source's time (a 31st second goes up to 32, the others down),
// so a later shift of whole hours still compares as the same time.
timespec EvenSecondTime(const timespec& time) {
    const long second = static_cast<long>((time.tv_sec % 60 + 60) % 60);
    if (second % 2 == 0) return {time.tv_sec, 0};
    return {second == 31 ? time.tv_sec + 1 : time.tv_sec - 1, 0};
}

// The copy of a regular file made ready in a temporary of the target's
// folder: the data of one unchanged reading of the source, its owner, bits and
// times. The temporary is discarded again when a step fails.
CopyOutcome MakeReadyCopy(const FileAt& source, const TargetSpot& spot, long timeResolution,
                          TemporaryKind kind, Temporary& temporary, timespec (&times)[2]) {
    if (const int injected = InjectedFileError(FileCall::OpenFile, source.path))
        return CopyOutcome::Fault(CopySide::Source, injected);
    Descriptor from(openat(source.folder, source.name,
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (from.Get() < 0) return CopyOutcome::Fault(CopySide::Source, errno);
    // The open file, not the earlier lstat, says what is copied: still a
    // regular file, and the length, bits and times that go with the data.
    struct stat status {};
    if (const int error = StatOpenFile(from.Get(), source.path, status))
        return CopyOutcome::Fault(CopySide::Source, error);
    if (!S_ISREG(status.st_mode)) return CopyOutcome::Fault(CopySide::Source, EINVAL);

    if (const int error = CreateTemporary(spot, kind, temporary))
        return CopyOutcome::Fault(CopySide::Target, error);
    CopyOutcome outcome =
        CopyUnchangedData(from.Get(), source.path, temporary.file.Get(), spot.Path(), status);
    if (outcome.Failed()) {
        if (!temporary.name.empty()) DiscardTemporary(spot, temporary.name);
        return outcome;
    }
    int error = KeepOwnerAndMode(temporary.file.Get(), status, spot.Path(), outcome);
    if (error == 0) error = InjectedFileError(FileCall::SetTimes, spot.Path());
    times[0] = status.st_atim;
    times[1] = timeResolution >= kTwoSeconds ? EvenSecondTime(status.st_mtim) : status.st_mtim;
    if (error == 0 && futimens(temporary.file.Get(), times) != 0) error = errno;
    if (error == 0) return outcome;
    if (!temporary.name.empty()) DiscardTemporary(spot, temporary.name);
    return CopyOutcome::Fault(CopySide::Target, error);
}

CopyOutcome CopyRegularFile(const FileAt& source, const TargetSpot& spot, ExistingTarget existing,
                            long timeResolution) {
    Temporary temporary;
    timespec times[2] = {};
    const CopyOutcome outcome =
        MakeReadyCopy(source, spot, timeResolution, TemporaryKind::AnyKind, temporary, times);
    if (outcome.Failed()) return outcome;
    // Linking in cleans up after itself.
    int error = LinkTemporaryIn(spot, temporary, existing);
    // A FUSE FAT driver stamps a renamed file with the time of the rename when
    // it writes the folder out: the times go on again under the final name.
    if (error == 0 && !temporary.name.empty() &&
        utimensat(spot.Folder(), spot.Name(), times, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    return error == 0 ? outcome : CopyOutcome::Fault(CopySide::Target, error);
}

int ReadLinkText(const FileAt& source, std::size_t sizeHint, std::string& text) {
    if (const int injected = InjectedFileError(FileCall::ReadLink, source.path)) return injected;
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

// A link is made under a temporary name, given the source link's owner and
// times, and then moved in (there is no unnamed link to link in).
CopyOutcome CopySymlink(const FileAt& source, const FileInfo& info, const TargetSpot& spot,
                        ExistingTarget existing) {
    std::string text;
    if (const int error = ReadLinkText(source, static_cast<std::size_t>(info.length), text))
        return CopyOutcome::Fault(CopySide::Source, error);
    std::string name;
    if (const int error = CreateUnderNewName(name, [&](const std::string& candidate) {
            if (const int injected = InjectedFileError(FileCall::MakeLink, spot.Path()))
                return injected;
            return symlinkat(text.c_str(), spot.Folder(), candidate.c_str()) == 0 ? 0 : errno;
        }))
        return CopyOutcome::Fault(CopySide::Target, error);
    CopyOutcome outcome;
    int error = KeepLinkOwner(spot.Folder(), name.c_str(), info, spot.Path(), outcome);
    if (error == 0) error = InjectedFileError(FileCall::SetTimes, spot.Path());
    const timespec times[2] = {{info.accessedSeconds, info.accessedNanoseconds},
                               {info.modifiedSeconds, info.modifiedNanoseconds}};
    if (error == 0 && utimensat(spot.Folder(), name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    if (error == 0)
        error = MoveTemporaryIn(spot, name, existing != ExistingTarget::Refuse);
    else
        DiscardTemporary(spot, name);
    return error == 0 ? outcome : CopyOutcome::Fault(CopySide::Target, error);
}

CopyOutcome CopyToSpot(const FileAt& source, const FileInfo& info, const TargetSpot& spot,
                       ExistingTarget existing, long timeResolution) {
    if (!info.exists)
        return CopyOutcome::Fault(CopySide::Source, info.error != 0 ? info.error : ENOENT);
    if (spot.Error() != 0) return CopyOutcome::Fault(CopySide::Target, spot.Error());
    switch (info.kind) {
        case FileKind::Regular:
            return CopyRegularFile(source, spot, existing, timeResolution);
        case FileKind::Symlink:
            return CopySymlink(source, info, spot, existing);
        default:
            return CopyOutcome::Fault(CopySide::Source, EINVAL);
    }
}

}  // namespace

PreparedCopy PrepareUnnamedCopy(const FileAt& source, const FileAt& target, long timeResolution) {
    const TargetSpot spot(target.folder, target.name, target.path);
    Temporary temporary;
    timespec times[2] = {};
    PreparedCopy prepared;
    prepared.outcome = MakeReadyCopy(source, spot, timeResolution, TemporaryKind::UnnamedOnly,
                                     temporary, times);
    if (!prepared.outcome.Failed()) prepared.file = std::move(temporary.file);
    return prepared;
}

CopyOutcome PutPreparedCopyInPlace(PreparedCopy& prepared, const FileAt& target,
                                   ExistingTarget existing) {
    if (prepared.outcome.Failed()) return prepared.outcome;
    const TargetSpot spot(target.folder, target.name, target.path);
    Temporary temporary{std::move(prepared.file), {}};
    const int error = LinkTemporaryIn(spot, temporary, existing);
    return error == 0 ? prepared.outcome : CopyOutcome::Fault(CopySide::Target, error);
}

std::string CopyFailureReason(int error) {
    return error == kSourceChanged ? "changed while it was being copied" : ErrorText(error);
}

CopyOutcome CopyFileAtomically(const std::string& source, const std::string& target, bool replace) {
    const FileInfo info = ReadFileInfo(source);
    const TargetSpot spot(target);
    return CopyToSpot({AT_FDCWD, source.c_str(), source}, info, spot,
                      replace ? ExistingTarget::Replace : ExistingTarget::Refuse, 1);
}

CopyOutcome CopyFileAtomically(const FileAt& source, const FileInfo& info, const FileAt& target,
                               ExistingTarget existing, long timeResolution) {
    const TargetSpot spot(target.folder, target.name, target.path);
    return CopyToSpot(source, info, spot, existing, timeResolution);
}

}  // namespace tarnwell
