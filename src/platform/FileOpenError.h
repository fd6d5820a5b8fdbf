#pragma once
// Why a file cannot be read, as a small code: tries the open a copy would make.

#include <string>

namespace tarnwell {

inline constexpr int kFileOpens = 0;
inline constexpr int kFileAccessRefused = -1;  // EACCES, EPERM
inline constexpr int kFileBusy = -2;           // ETXTBSY, EBUSY, or a lease held (EWOULDBLOCK)
inline constexpr int kFileMissing = -3;        // ENOENT, ENOTDIR
inline constexpr int kFileOtherError = -4;

// Opens the file for reading (a link is read as a link, a FIFO is never
// waited on) and classifies the failure; kFileOpens when it can be read.
int error_on_file_open(const std::string& path);

}  // namespace tarnwell
