#include "platform/FolderHandle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileStatus.h"

namespace tarnwell {

int FolderHandle::Open(const std::string& path) {
    return OpenIn(AT_FDCWD, WithoutTrailingSlashes(path).c_str());
}

int FolderHandle::OpenIn(int parent, const char* name) {
    Close();
    descriptor_ = openat(parent, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor_ >= 0) return 0;
    return errno == ELOOP ? ENOTDIR : errno;
}

void FolderHandle::Close() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

}  // namespace tarnwell
