#pragma once
// One folder's entries as the walks read them, in one pass: its files
// (regular files and links) and its real subfolders. Sockets, FIFOs and
// devices are left out, and a virtual file system is not read at all.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell {

class FolderHandle;

// Names kept one after another in one buffer, each ending in NUL (so that
// each can go to a system call as it is): a folder of thousands of files costs
// a few allocations, not one per name.
class NameList {
  public:
    void Add(const std::string& name) {
        starts_.push_back(text_.size());
        text_.append(name);
        text_.push_back('\0');
    }
    std::size_t Size() const { return starts_.size(); }
    bool Empty() const { return starts_.empty(); }
    const char* operator[](std::size_t index) const { return text_.data() + starts_[index]; }

  private:
    std::string text_;
    std::vector<std::size_t> starts_;
};

struct FolderContents {
    NameList files;
    NameList subfolders;
    int error = 0;  // errno of a failed read, 0 when complete
    bool virtualFs = false;
};

// Reads the folder, open for reading; `path` names it (for the test seam).
// Only where the device changes from the parent's (or at the root, without a
// parent) can a virtual file system begin, so only there is the file system
// asked what it is.
FolderContents ReadFolder(FolderHandle& folder, const std::string& path,
                          const FolderHandle* parent);
// The same for an open descriptor; `mayBeVirtual`: the device may differ from
// the parent's, so the file system is asked what it is first.
FolderContents ReadFolderAt(int descriptor, const std::string& path, bool mayBeVirtual);

// A per-folder count as the report's 16-bit phrases take it.
std::int16_t Count16(std::size_t count);

}  // namespace tarnwell
