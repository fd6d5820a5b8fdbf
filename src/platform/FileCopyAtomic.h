#pragma once
// Copies a file so that its target name only ever shows the old file or the
// complete new one. The data goes into an unnamed O_TMPFILE file in the
// target's folder (or, where the file system has none, a named temporary with
// the prefix below), gets the source's permission bits (plus owner write) and
// times to the nanosecond, and is then renamed over the target. A failure at
// any step leaves the target as it was and removes the temporary.

#include <string>

namespace tarnwell {

// Names of the program's own temporaries; leftovers of a killed run carry it.
inline constexpr const char* kTemporaryPrefix = ".tarnwell-tmp-";

// Copies source to target; a symbolic link is copied as a link with the same
// text. replace = false refuses an existing target (EEXIST). 0 or an errno.
int CopyFileAtomically(const std::string& source, const std::string& target, bool replace);

// Deletes the temporaries that copies into this folder left behind when the
// process was killed; the number removed, or -1 when the folder cannot be read.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace tarnwell
