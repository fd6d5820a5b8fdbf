#include "platform/FolderHandle.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/FileFaults.h"
#include "platform/FileStatus.h"

namespace tarnwell {
namespace {

int OpenFlags(bool readable) {
    return (readable ? O_RDONLY | O_NONBLOCK : O_PATH) | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
}

}  // namespace

std::string FolderErrorText(int error) {
    if (error == kFolderReplaced) return "it was replaced by something else during the run";
    return ErrorText(error);
}

int OpenFolderBeneath(int root, const std::string& relative, const std::string& path,
                      bool readable) {
    if (const int injected = InjectedFileError(FileCall::OpenFolder, path)) return -injected;
    open_how how{};
    how.flags = static_cast<std::uint64_t>(OpenFlags(readable));
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_BENEATH;
    const char* name = relative.empty() ? "." : relative.c_str();
    const long descriptor = syscall(SYS_openat2, root, name, &how, sizeof how);
    if (descriptor >= 0) return static_cast<int>(descriptor);
    return -(errno == ELOOP ? ENOTDIR : errno);
}

int DescriptorBudget::DefaultLimit() {
    // Copies, the report file, the standard streams, and the readers ahead
    // (their two roots and a folder of each side each, at most eight of them).
    constexpr rlim_t kReserved = 64;
    constexpr rlim_t kMost = 4096;
    rlimit limit{};
    const rlim_t soft = getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 1024;
    const rlim_t usable = soft > kReserved ? soft - kReserved : 0;
    // A walk holds two trees (source and target).
    return static_cast<int>(std::clamp<rlim_t>(usable / 2, 8, kMost));
}

int FolderHandle::Open(const std::string& path, bool readable, DescriptorBudget* budget) {
    Close();
    budget_ = budget;
    if (const int injected = InjectedFileError(FileCall::OpenFolder, path))
        return error_ = injected;
    return Opened(openat(AT_FDCWD, WithoutTrailingSlashes(path).c_str(), OpenFlags(readable)));
}

int FolderHandle::OpenIn(FolderHandle& parent, const char* name, const std::string& path,
                         bool readable) {
    Close();
    parent_ = &parent;
    name_ = name;
    path_ = &path;
    budget_ = parent.budget_;
    const int folder = parent.Descriptor();
    if (folder < 0) return error_ = parent.error_;
    if (const int injected = InjectedFileError(FileCall::OpenFolder, path))
        return error_ = injected;
    return Opened(openat(folder, name, OpenFlags(readable)));
}

int FolderHandle::Opened(int descriptor) {
    // O_NOFOLLOW meets a link with ELOOP (O_PATH with ENOTDIR): no folder there.
    if (descriptor < 0) return error_ = errno == ELOOP ? ENOTDIR : errno;
    descriptor_ = descriptor;
    identified_ = false;
    opened_ = true;
    error_ = 0;
    Hold();
    return 0;
}

bool FolderHandle::Identify() const {
    if (identified_) return true;
    struct stat status {};
    if (descriptor_ < 0 || fstat(descriptor_, &status) != 0) return false;
    device_ = status.st_dev;
    inode_ = status.st_ino;
    mode_ = status.st_mode;
    owner_ = status.st_uid;
    group_ = status.st_gid;
    return identified_ = true;
}

int FolderHandle::Descriptor() {
    if (descriptor_ >= 0 || !opened_) return descriptor_;
    return OpenAgain() == 0 ? descriptor_ : -1;
}

int FolderHandle::OpenAgain() {
    // Only a folder below the root gives its descriptor back.
    const int folder = parent_->Descriptor();
    if (folder < 0) return error_ = parent_->error_;
    if (const int injected = InjectedFileError(FileCall::OpenFolder, *path_))
        return error_ = injected;
    const int descriptor = openat(folder, name_.c_str(), OpenFlags(false));
    // What stands under the name now is no folder (a link, a file) or is gone.
    if (descriptor < 0) return error_ = errno == ENOENT ? ENOENT : kFolderReplaced;
    // It was identified when it gave its descriptor back; unidentified, it
    // cannot be told from a replacement.
    struct stat status {};
    if (!identified_ || fstat(descriptor, &status) != 0 || status.st_dev != device_ ||
        status.st_ino != inode_) {
        close(descriptor);
        return error_ = kFolderReplaced;
    }
    descriptor_ = descriptor;
    error_ = 0;
    Hold();
    return 0;
}

// Counts the new descriptor; over the budget, the open folder nearest the
// root (not the root) gives its descriptor back. Every open handle of a tree
// lies on the way from its root to the handle opened last.
void FolderHandle::Hold() {
    if (!budget_) return;
    ++budget_->open_;
    while (budget_->open_ > budget_->limit_) {
        FolderHandle* farthest = nullptr;
        for (FolderHandle* above = parent_; above && above->parent_; above = above->parent_) {
            if (above->descriptor_ >= 0) farthest = above;
        }
        if (!farthest) return;
        farthest->GiveBack();
    }
}

void FolderHandle::GiveBack() {
    Identify();
    Release();
}

void FolderHandle::Release() {
    close(descriptor_);
    descriptor_ = -1;
    if (budget_) --budget_->open_;
}

bool FolderHandle::RepeatsAnAncestor() const {
    if (!Identify()) return false;
    for (const FolderHandle* above = parent_; above; above = above->parent_) {
        if (above->IsSameFolder(device_, inode_)) return true;
    }
    return false;
}

void FolderHandle::Close() {
    if (descriptor_ >= 0) Release();
    opened_ = false;
    parent_ = nullptr;
    path_ = nullptr;
}

}  // namespace tarnwell
