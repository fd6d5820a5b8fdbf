#include "platform/FileCopyMetadata.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileFaults.h"

namespace tarnwell {
namespace {

bool RunningAsRoot() {
    static const bool root = geteuid() == 0;
    return root;
}

// Sorts a chown or chmod result: 0 when it worked or the target refused to
// store the value (then `notKept` is set), the errno otherwise.
int Settle(int error, bool& notKept) {
    if (error == 0) return 0;
    if (!TargetCannotStore(error)) return error;
    notKept = true;
    return 0;
}

}  // namespace

bool TargetCannotStore(int error) {
    // FUSE drivers of FAT, exFAT and NTFS also answer EINVAL or EACCES.
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL ||
           error == EACCES;
}

int KeepOwnerAndMode(int file, const struct stat& source, const std::string& target,
                     CopyOutcome& outcome) {
    if (RunningAsRoot()) {
        int error = InjectedFileError(FileCall::SetOwner, target);
        if (error == 0 && fchown(file, source.st_uid, source.st_gid) != 0) error = errno;
        if (const int failure = Settle(error, outcome.ownerNotKept)) return failure;
    }
    int error = InjectedFileError(FileCall::SetMode, target);
    if (error == 0 && fchmod(file, (source.st_mode & 0777) | S_IWUSR) != 0) error = errno;
    return Settle(error, outcome.modeNotKept);
}

int KeepLinkOwner(int folder, const char* name, const FileInfo& source, const std::string& target,
                  CopyOutcome& outcome) {
    if (!RunningAsRoot()) return 0;
    int error = InjectedFileError(FileCall::SetOwner, target);
    if (error == 0 && fchownat(folder, name, source.owner, source.group, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    return Settle(error, outcome.ownerNotKept);
}

}  // namespace tarnwell
