#pragma once
// Thin wrappers of single file-system calls. Each returns 0 or the errno of
// the failure and never follows a symbolic link at the last component.

#include <string>

namespace tarnwell {

// mkdir(2) with the default permissions (less the umask).
int MakeFolder(const std::string& path);
// The same for the name in an open folder (mkdirat).
int MakeFolderIn(int folder, const char* name);
// unlink(2): removes a file or a link (never what a link points to).
int RemoveFile(const std::string& path);
// The same for the name in an open folder (unlinkat); `path` names it in full
// (for the test seam).
int RemoveFileIn(int folder, const char* name, const std::string& path);
// Removes the empty subfolder `name` of an open folder (unlinkat with
// AT_REMOVEDIR); a link in its place is refused, not followed.
int RemoveFolderIn(int folder, const char* name);
// Sets or clears the owner's write bit of a file; a link is left alone (EOPNOTSUPP).
int SetOwnerWritable(const std::string& path, bool writable);
// The same for the name in an open folder.
int SetOwnerWritableIn(int folder, const char* name, bool writable);

}  // namespace tarnwell
