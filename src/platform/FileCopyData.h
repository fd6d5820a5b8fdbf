#pragma once
// The data of one copy: from an open source into an empty file, through the
// kernel's copy paths where they are offered and read/write elsewhere. A sparse
// source is copied extent by extent, so that its holes stay holes.

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/FileCopyAtomic.h"

namespace tarnwell {

// Copies the data of `from`, whose fstat is `status`, into the empty file
// `to`, each byte to the same offset; a file that reports no length is read
// to its end. A failure names the side at fault. `target` names the copy for
// the test seam.
CopyOutcome CopyFileData(int from, int to, const struct stat& status, const std::string& target);

// Whether the start of the file `name` of `length` bytes in the open folder
// `folder` is in the page cache, so that copying it waits for no disk: a read
// that may not wait (RWF_NOWAIT) gets it whole. An empty file has nothing to
// wait for; a file that cannot be opened or read this way counts as not cached.
bool DataCached(int folder, const char* name, std::int64_t length);

}  // namespace tarnwell
