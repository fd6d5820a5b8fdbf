#include "platform/FileCopyData.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/Descriptor.h"
#include "platform/FileFaults.h"

namespace tarnwell {
namespace {

constexpr std::int64_t kChunkBytes = 1 << 20;
// A source is copied extent by extent when at least this much of its length
// has no blocks: small files kept inline or a few unwritten blocks do not count.
constexpr std::int64_t kSparseSlack = 64 * 1024;
constexpr std::int64_t kToTheEnd = std::numeric_limits<std::int64_t>::max();

bool KernelCannotCopy(int error) {
    return error == EXDEV || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

// Errors only the writing side gives.
bool WritingError(int error) {
    return error == ENOSPC || error == EDQUOT || error == EROFS || error == EFBIG;
}

// How a range is copied, each falling back to the next where the kernel or
// a file system refuses it: the kernel's copy between the files (which may
// share blocks or copy on the device; same file system only), the kernel
// writing the source's cached pages into the copy (sendfile, between any two
// file systems: the data is copied once instead of into a buffer of ours and
// out again), read and write.
enum class CopyPath { KernelCopy, SendFile, ReadWrite };

// Copies byte ranges to the same offsets of the copy. The kernel's copy paths
// name no side when they fail: reading the range again tells whether the
// source is at fault.
class RangeCopier {
  public:
    RangeCopier(int from, int to, const std::string& target)
        : from_(from), to_(to), target_(target) {}

    // Reads and writes without the kernel's copy paths.
    void UseReadWrite() { path_ = CopyPath::ReadWrite; }

    // Copies [offset, offset + length); a source that ends earlier ends the copy.
    CopyOutcome Copy(std::int64_t offset, std::int64_t length) {
        while (length > 0) {
            const std::int64_t chunk = std::min(length, kChunkBytes);
            std::int64_t copied = 0;
            int error = InjectedFileError(FileCall::CopyData, target_);
            if (error == 0 && path_ == CopyPath::KernelCopy) {
                loff_t in = offset, out = offset;
                const ssize_t n =
                    copy_file_range(from_, &in, to_, &out, static_cast<std::size_t>(chunk), 0);
                if (n < 0) error = errno;
                copied = n;
            } else if (error == 0 && path_ == CopyPath::SendFile) {
                error = Send(offset, chunk, copied);
            } else if (error == 0) {
                const CopyOutcome outcome = ReadAndWrite(offset, chunk, copied);
                if (outcome.Failed()) return outcome;
            }
            if (error == EINTR) continue;
            if (error != 0 && path_ != CopyPath::ReadWrite && KernelCannotCopy(error)) {
                path_ = path_ == CopyPath::KernelCopy ? CopyPath::SendFile : CopyPath::ReadWrite;
                continue;
            }
            if (error != 0) return Blame(offset, chunk, error);
            if (copied == 0) break;
            offset += copied;
            length -= copied;
        }
        return {};
    }

  private:
    // One chunk by sendfile, which writes at the copy's file position: that
    // is moved to the offset first unless it is known to be there (a copy
    // made again after a change of the source starts with it at the end).
    int Send(std::int64_t offset, std::int64_t chunk, std::int64_t& copied) {
        if (position_ != offset) {
            if (lseek(to_, offset, SEEK_SET) < 0) return errno;
            position_ = offset;
        }
        off_t in = offset;
        const ssize_t n = sendfile(to_, from_, &in, static_cast<std::size_t>(chunk));
        if (n < 0) {
            position_ = -1;
            return errno;
        }
        position_ += n;
        copied = n;
        return 0;
    }

    // One chunk by pread and pwrite; `copied` is 0 at the source's end.
    CopyOutcome ReadAndWrite(std::int64_t offset, std::int64_t chunk, std::int64_t& copied) {
        char* const buffer = Buffer();
        ssize_t got;
        do {
            got = pread(from_, buffer, static_cast<std::size_t>(chunk), offset);
        } while (got < 0 && errno == EINTR);
        if (got < 0) return CopyOutcome::Fault(CopySide::Source, errno);
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                pwrite(to_, buffer + done, static_cast<std::size_t>(got - done), offset + done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return CopyOutcome::Fault(CopySide::Target, put < 0 ? errno : EIO);
            done += put;
        }
        copied = got;
        return {};
    }

    // The thread's buffer for one chunk, made once and never cleared: a
    // buffer per file, zeroed, cost more than copying a small file.
    static char* Buffer() {
        thread_local const std::unique_ptr<char[]> buffer(new char[kChunkBytes]);
        return buffer.get();
    }

    CopyOutcome Blame(std::int64_t offset, std::int64_t chunk, int error) {
        if (!WritingError(error)) {
            if (pread(from_, Buffer(), static_cast<std::size_t>(chunk), offset) < 0)
                return CopyOutcome::Fault(CopySide::Source, errno);
        }
        return CopyOutcome::Fault(CopySide::Target, error);
    }

    int from_;
    int to_;
    const std::string& target_;
    CopyPath path_ = CopyPath::KernelCopy;
    std::int64_t position_ = -1;  // the copy's file position, -1 when not known
};

// Some FUSE drivers (FAT) refuse to lengthen a file by ftruncate but fill a
// gap that a write leaves: a copy ending in a hole gets its last byte written
// as a zero. Gives 0 or the error to report.
int ExtendByWriting(int to, std::int64_t size, int truncateError) {
    if (truncateError != EPERM && truncateError != ENOSYS && truncateError != EOPNOTSUPP)
        return truncateError;
    struct stat status {};
    if (fstat(to, &status) != 0) return errno;
    if (status.st_size >= size) return truncateError;
    const char zero = 0;
    const ssize_t put = pwrite(to, &zero, 1, static_cast<off_t>(size - 1));
    if (put == 1) return 0;
    return put < 0 ? errno : EIO;
}

// Copies the data extents of a file of `size` bytes and gives the copy that
// length; what lies between the extents stays a hole.
CopyOutcome CopyExtents(RangeCopier& copier, int from, int to, std::int64_t size,
                        const std::string& target) {
    std::int64_t offset = 0;
    while (offset < size) {
        const off_t data = lseek(from, offset, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // only a hole is left
        if (data < 0 && (errno == EINVAL || errno == EOPNOTSUPP)) {
            // The file system does not tell its extents: the rest as it is.
            const CopyOutcome outcome = copier.Copy(offset, size - offset);
            if (outcome.Failed()) return outcome;
            break;
        }
        if (data < 0) return CopyOutcome::Fault(CopySide::Source, errno);
        if (data >= size) break;
        const off_t hole = lseek(from, data, SEEK_HOLE);
        if (hole < 0) return CopyOutcome::Fault(CopySide::Source, errno);
        const std::int64_t end = std::min<std::int64_t>(hole, size);
        const CopyOutcome outcome = copier.Copy(data, end - data);
        if (outcome.Failed()) return outcome;
        offset = end;
    }
    int error = InjectedFileError(FileCall::WriteData, target);
    if (error == 0 && ftruncate(to, size) != 0) error = ExtendByWriting(to, size, errno);
    return error == 0 ? CopyOutcome{} : CopyOutcome::Fault(CopySide::Target, error);
}

}  // namespace

CopyOutcome CopyFileData(int from, int to, const struct stat& status, const std::string& target) {
    RangeCopier copier(from, to, target);
    const std::int64_t size = status.st_size;
    if (size <= 0) {
        // Some file systems keep no length; the kernel's copy path would copy nothing.
        copier.UseReadWrite();
        return copier.Copy(0, kToTheEnd);
    }
    const std::int64_t allocated = static_cast<std::int64_t>(status.st_blocks) * 512;
    if (allocated + kSparseSlack <= size) return CopyExtents(copier, from, to, size, target);
    return copier.Copy(0, size);
}

bool DataCached(int folder, const char* name, std::int64_t length) {
    // A page is all it takes to tell: a file read cold has none of it yet.
    char page[4096];
    const auto wanted = static_cast<ssize_t>(std::min<std::int64_t>(length, sizeof page));
    if (wanted <= 0) return true;
    const Descriptor file(
        openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return false;
    iovec start{page, static_cast<std::size_t>(wanted)};
    return preadv2(file.Get(), &start, 1, 0, RWF_NOWAIT) == wanted;
}

}  // namespace tarnwell
