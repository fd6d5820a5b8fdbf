#pragma once
// Reading a file whole, with the errno of a failure, and replacing one whole.

#include <string>
#include <string_view>

namespace tarnwell {

// Appends everything left to read from `fd` to `contents`; 0 or the errno of a
// failed read. The descriptor stays open.
int ReadToEnd(int fd, std::string& contents);

// Appends the file's bytes to `contents`; 0 or the errno of opening or reading it.
int ReadWholeFile(const std::string& path, std::string& contents);

// Puts `contents` in the file `path`, replacing any file there. The bytes go
// to a new temporary file in the same folder that is renamed over `path`
// once complete and flushed, so a failure leaves the previous file as it was
// and no temporary behind. A replaced file keeps its permission bits. False,
// with errno set, when the file could not be written.
bool ReplaceFileContents(const std::string& path, std::string_view contents);

}  // namespace tarnwell
