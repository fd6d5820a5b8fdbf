#include "platform/FolderHandle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileStatus.h"

namespace tarnwell {

int FolderHandle::Open(const std::string& path) {
    Close();
    descriptor_ =
        open(WithoutTrailingSlashes(path).c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor_ >= 0) return 0;
    return errno == ELOOP ? ENOTDIR : errno;
}

void FolderHandle::Close() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

}  // namespace tarnwell
