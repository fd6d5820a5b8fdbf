/*
 * Creates one folder of the target tree inside an already open parent, then forces the source's
 * permission bits, and its owner when asked, onto it, ignoring failures of those two steps.
 */
#include "platform/FolderMaking.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileFaults.h"

namespace tarnwell {

int MakeFolderLikeSource(int parent, const char* name, const std::string& path,
                         const FolderLikeSource& like) {
    if (const int injected = InjectedFileError(FileCall::MakeFolder, path)) return injected;
    // Only the rwx bits survive: a source mode of 02755 gives 0755.
    const mode_t mode = static_cast<mode_t>(like.mode & 0777);
    if (mkdirat(parent, name, mode) != 0) return errno;
    // The umask may have narrowed it; the source's bits are what the backup keeps.
    if (like.keepMode && InjectedFileError(FileCall::SetMode, path) == 0)
        static_cast<void>(fchmodat(parent, name, mode, 0));
    if (like.keepOwner && InjectedFileError(FileCall::SetOwner, path) == 0)
        static_cast<void>(fchownat(parent, name, like.owner, like.group, AT_SYMLINK_NOFOLLOW));
    return 0;
}

}  // namespace tarnwell
