#pragma once
// Byte counts and file counts as the program shows them. Units are powers of
// 1024; numbers use the current NumberSymbols (report/NumberFormat.h).

#include <cstdint>
#include <string>

#include "util/DiskSpace.h"

namespace tarnwell {

// "" below 0; "0 bytes"; otherwise "1,234,567 bytes" ("Bytes" when capitalized).
std::string FormatBytes(double size, bool capitalized);
// FormatBytes, and above 1 MB " (222,418.04 MB)"; "" below 0.
std::string FormatBytesAndMB(double size, bool capitalized);
// "" below 0; "0 bytes"; "512 bytes" (no separator); then KB, then MB with
// `decimals` decimals ("1.5 KB"), never GB.
std::string FormatSizeShort(double size, int decimals);
// As FormatSizeShort, with GB from 1024 MB on.
std::string FormatSizeShortGB(double size, int decimals);
// "0 bytes", "1,023 bytes", then KB, MB or GB with 2 decimals ("301.33 MB").
std::string FormatSize(double size, bool capitalized);
// FormatSize of the free bytes of the file system holding `path`; "" when
// the query fails.
std::string FreeSpaceText(const std::string& path, DiskSpaceQuery& query = SystemDiskSpace());
// "" for 1, otherwise "s".
std::string Plural(std::int32_t n);
// Removes blanks, line breaks, tabs and other control characters (codes up
// to 32) from the end of the text.
void TrimControlTail(std::string& text);

}  // namespace tarnwell
