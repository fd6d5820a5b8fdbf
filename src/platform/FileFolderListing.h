#pragma once
// Reads the entries of one folder with one pass of readdir(3). An entry's kind
// comes from d_type; lstat is asked only when the file system does not say.
// The folder itself is opened without following a link at its last component.

#include <dirent.h>
#include <sys/types.h>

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
    // The next entry other than "." and ".."; false at the end or on failure
    // (then Error() is non-zero).
    bool Next(FolderEntry& entry);
    int Error() const { return error_; }

    // lstat of an entry of this folder.
    FileInfo InfoOf(const std::string& name) const;
    // The device that holds the folder.
    dev_t Device() const;
    // The descriptor of the open folder (for statfs-style questions).
    int Descriptor() const;

  private:
    std::string path_;
    DIR* folder_ = nullptr;
    int error_ = 0;
};

}  // namespace tarnwell
