#pragma once
// A folder of a walk held open by a descriptor, so that names in it are
// looked up, stat'ed, created and removed with the *at calls instead of whole
// paths. The root of a tree is opened by its path, once; every folder below
// it by its single name within its parent's descriptor, refusing a link
// (O_NOFOLLOW), so that nothing below the root is ever reached through a link,
// whatever is swapped in during a walk. The device and inode of each folder
// are read from its first descriptor when first asked for, and at the latest
// when it gives that descriptor back.
//
// A deep tree would need more descriptors than a process may hold. The
// handles of one tree share a DescriptorBudget; when more of them are open
// than it allows, the open folder nearest the root (the root itself excepted)
// gives its descriptor back. Descriptor() opens it again when it is needed:
// name by name from its nearest open ancestor, each step refusing a link and
// checking the device and inode, so a folder replaced meanwhile is reported
// (kFolderReplaced), never gone through.

#include <sys/types.h>

#include <cerrno>
#include <string>

namespace tarnwell {

// The error of a held folder that was found replaced by something else (a
// link, another folder) when it was opened again.
inline constexpr int kFolderReplaced = ESTALE;

// The reason a folder could not be opened or read, in plain words.
std::string FolderErrorText(int error);

// Opens the folder `relative` (no trailing "/"; "" for the folder itself)
// below the open folder `root` without going through a link at any step nor
// above `root` (openat2 with RESOLVE_NO_SYMLINKS and RESOLVE_BENEATH);
// `readable` as for FolderHandle::Open, `path` names it in full (for the test
// seam). The descriptor, or minus the errno of the failure (-ENOSYS where the
// kernel has no openat2).
int OpenFolderBeneath(int root, const std::string& relative, const std::string& path,
                      bool readable);

// How many descriptors the handles of one tree may hold at once.
class DescriptorBudget {
  public:
    // A share of the process's limit on open descriptors, leaving room for
    // the other tree of a walk, the copies and the report file.
    static int DefaultLimit();

    explicit DescriptorBudget(int limit = DefaultLimit()) : limit_(limit) {}
    void SetLimit(int limit) { limit_ = limit; }
    // Descriptors open now.
    int Open() const { return open_; }

  private:
    friend class FolderHandle;
    int limit_;
    int open_ = 0;
};

class FolderHandle {
  public:
    FolderHandle() = default;
    ~FolderHandle() { Close(); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the root of a tree by its path (closing the folder held before).
    // `readable`: open for listing its entries (otherwise O_PATH, which needs
    // no read permission). 0 or the errno of the failure: ENOENT when it does
    // not exist, ENOTDIR when something else (a file, a link) is in its place.
    int Open(const std::string& path, bool readable = false, DescriptorBudget* budget = nullptr);
    // The same for the subfolder `name` of `parent`, which is opened again
    // first if it gave its descriptor back. `path` names the folder in full
    // (for the test seam) and must outlive the handle; so must `parent`.
    int OpenIn(FolderHandle& parent, const char* name, const std::string& path,
               bool readable = false);
    // The open descriptor, opened again when it was given back; -1 when the
    // folder is not open or could not be opened again (Error() says why).
    int Descriptor();
    // Whether the folder was opened (its descriptor may be given back meanwhile).
    bool IsOpen() const { return opened_; }
    // The errno of the last failure to open it, 0 after a success.
    int Error() const { return error_; }
    // Whether both are the same folder (device and inode).
    bool IsSameFolder(dev_t device, ino_t inode) const {
        return opened_ && Identify() && device_ == device && inode_ == inode;
    }
    // The device that holds the folder (0 when it cannot be told).
    dev_t Device() const { return opened_ && Identify() ? device_ : 0; }
    // The folder's permission bits, owner and group (0 when they cannot be told).
    mode_t Mode() const { return opened_ && Identify() ? mode_ : 0; }
    uid_t Owner() const { return opened_ && Identify() ? owner_ : 0; }
    gid_t Group() const { return opened_ && Identify() ? group_ : 0; }
    // Whether a folder above it in its tree is this same folder (a bind mount
    // of an ancestor inside itself): walking it would never end.
    bool RepeatsAnAncestor() const;
    void Close();

  private:
    int Opened(int descriptor);
    // Reads the device and inode once; false when they cannot be read.
    bool Identify() const;
    int OpenAgain();
    void Hold();
    // Closes the descriptor for good (Release) or to open it again later (GiveBack).
    void GiveBack();
    void Release();

    FolderHandle* parent_ = nullptr;
    std::string name_;
    const std::string* path_ = nullptr;
    DescriptorBudget* budget_ = nullptr;
    int descriptor_ = -1;
    int error_ = 0;
    mutable dev_t device_ = 0;
    mutable ino_t inode_ = 0;
    mutable mode_t mode_ = 0;
    mutable uid_t owner_ = 0;
    mutable gid_t group_ = 0;
    mutable bool identified_ = false;
    bool opened_ = false;
};

}  // namespace tarnwell
