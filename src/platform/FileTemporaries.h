#pragma once
// The temporaries of atomic copies: the folder a copy lands in, fresh
// temporary names there, and the final rename or link into place.

#include <cerrno>
#include <functional>
#include <string>

namespace tarnwell {

// The target's folder, open, and the target's name in it.
class TargetSpot {
  public:
    // Opens the folder of the target path.
    explicit TargetSpot(const std::string& target);
    // The target `name` in a folder that the caller keeps open (an O_PATH
    // descriptor is enough); `target` is its full path, ending in the name.
    TargetSpot(int folder, const char* name, const std::string& target);
    ~TargetSpot();
    TargetSpot(const TargetSpot&) = delete;
    TargetSpot& operator=(const TargetSpot&) = delete;

    // 0 when the folder is open, otherwise the errno of opening it.
    int Error() const { return error_; }
    int Folder() const { return folder_; }
    const char* Name() const { return name_; }
    // The target's full path, as given (it must outlive the spot).
    const std::string& Path() const { return target_; }
    // The folder's path with a trailing "/" ("./" for a bare name).
    std::string FolderPath() const;

  private:
    const std::string& target_;
    const char* name_ = nullptr;
    int folder_ = -1;
    bool owned_ = false;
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

// Deletes the temporaries that copies into a folder left behind when the
// process was killed: regular files and links whose names begin with
// kTemporaryPrefix and that `isLeftover` confirms. `folder` is open for
// reading; `path` names it (ending in "/", for the test seam). Nothing is
// followed. The number removed, or -1 when the folder cannot be read.
int RemoveStaleTemporariesIn(int folder, const std::string& path,
                             const std::function<bool(const char* name)>& isLeftover);

}  // namespace tarnwell
