#pragma once
// The metadata of a copy besides its times: owner and group (only a process
// running as root can give them) and permission bits. What the target's file
// system cannot store (FAT, exFAT and NTFS drives, many FUSE and network file
// systems) is left as the target has it: the copy stays, and the outcome's
// flags say what was not kept.

#include <sys/stat.h>

#include <string>

#include "platform/FileCopyAtomic.h"

namespace tarnwell {

// Whether a failed chmod or chown says that the file system cannot store
// the value, rather than that the drive failed.
bool TargetCannotStore(int error);

// Gives the open copy `file` the owner and group of the source (when running
// as root) and its permission bits plus owner write, never setuid, setgid or
// sticky. 0, or the errno of a failure that is not a refusal to store.
int KeepOwnerAndMode(int file, const struct stat& source, const std::string& target,
                     CopyOutcome& outcome);

// Gives the link `name` in `folder` the owner and group of the source link
// (when running as root). 0 or the errno as above.
int KeepLinkOwner(int folder, const char* name, const FileInfo& source, const std::string& target,
                  CopyOutcome& outcome);

}  // namespace tarnwell
