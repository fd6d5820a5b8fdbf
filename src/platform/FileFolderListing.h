#pragma once
// Reads the entries of one folder straight from getdents64(2) into a buffer
// of its own: one open and one pass, with no directory stream around it. An
// entry's kind comes from d_type; lstat is asked only when the file system
// does not say. The folder itself is opened without following a link at its
// last component. The descriptor stays open until Close() or destruction, so
// the entries' status can be read, and subfolders opened, relative to it.

#include <sys/types.h>

#include <memory>
#include <string>

#include "platform/FileStatus.h"

namespace tarnwell {

struct FolderEntry {
    std::string name;
    FileKind kind = FileKind::Other;
};

class FolderListing {
  public:
    FolderListing() = default;
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // Opens the folder; 0 or the errno of the failure.
    int Open(const std::string& path);
    // Lists a folder that the caller holds open for reading; the descriptor
    // stays the caller's. `path` names the folder (for the test seam).
    void Read(int descriptor, const std::string& path);
    // The next entry other than "." and ".."; false at the end or on failure
    // (then Error() is non-zero).
    bool Next(FolderEntry& entry);
    int Error() const { return error_; }
    // Closes the folder early (the destructor does it otherwise). Once all
    // entries are read the buffer is given back; the descriptor stays open.
    void Close();

    // lstat of an entry of this folder.
    FileInfo InfoOf(const std::string& name) const;
    // The device that holds the folder (0 when it cannot be read).
    dev_t Device() const;
    // The descriptor of the open folder (for *at calls and statfs-style
    // questions); -1 when it is not open.
    int Descriptor() const { return folder_; }

  private:
    bool Refill();

    std::string path_;
    int folder_ = -1;
    int error_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t filled_ = 0;  // bytes of entries in buffer_
    std::size_t offset_ = 0;  // the next entry to hand out
    bool atEnd_ = false;
    bool owned_ = false;  // the descriptor is closed with the listing
};

}  // namespace tarnwell
