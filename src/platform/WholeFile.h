#pragma once
// Reading a file whole, with the errno of a failure.

#include <string>

namespace tarnwell {

// Appends everything left to read from `fd` to `contents`; 0 or the errno of a
// failed read. The descriptor stays open.
int ReadToEnd(int fd, std::string& contents);

// Appends the file's bytes to `contents`; 0 or the errno of opening or reading it.
int ReadWholeFile(const std::string& path, std::string& contents);

}  // namespace tarnwell
