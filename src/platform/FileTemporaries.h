#pragma once
// The temporaries of atomic copies: the folder a copy lands in, fresh
// temporary names there, and the final rename or link into place.

#include <cerrno>
#include <string>

namespace tarnwell {

// The target's folder, open, and the target's name in it.
class TargetSpot {
  public:
    explicit TargetSpot(const std::string& target);
    ~TargetSpot();
    TargetSpot(const TargetSpot&) = delete;
    TargetSpot& operator=(const TargetSpot&) = delete;

    // 0 when the folder is open, otherwise the errno of opening it.
    int Error() const { return error_; }
    int Folder() const { return folder_; }
    const std::string& FolderPath() const { return folderPath_; }
    const std::string& Name() const { return name_; }

  private:
    std::string folderPath_;
    std::string name_;
    int folder_ = -1;
    int error_ = 0;
};

// A name with kTemporaryPrefix that is new each time it is asked for.
std::string NewTemporaryName();

// Runs create(name) with fresh temporary names until it does not fail with
// EEXIST; create returns 0 or an errno. The name used is left in name.
template <typename Create>
int CreateUnderNewName(std::string& name, Create create) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NewTemporaryName();
        const int error = create(name);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

// Gives the named temporary the target's name (replacing the target when
// replace is set, refusing an existing one otherwise). The temporary is gone
// afterwards, whether this succeeded or not. 0 or an errno.
int MoveTemporaryIn(const TargetSpot& spot, const std::string& temporary, bool replace);

// Removes the named temporary (best effort, as part of cleaning up after a failure).
void DiscardTemporary(const TargetSpot& spot, const std::string& temporary);

}  // namespace tarnwell
