#pragma once
// A folder held open by an O_PATH descriptor, so that names in it are looked
// up, stat'ed and created with the *at calls instead of whole paths. A link
// at the folder's last component is not followed.

#include <string>

namespace tarnwell {

class FolderHandle {
  public:
    FolderHandle() = default;
    ~FolderHandle() { Close(); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the folder (closing the one held before); 0 or the errno of the
    // failure: ENOENT when it does not exist, ENOTDIR when something else
    // (a file, a link) is in its place.
    int Open(const std::string& path);
    // The same for the subfolder `name` of an open folder.
    int OpenIn(int parent, const char* name);
    void Close();
    bool IsOpen() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }

  private:
    int descriptor_ = -1;
};

}  // namespace tarnwell
