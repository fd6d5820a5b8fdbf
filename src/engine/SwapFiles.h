#pragma once
// The swap files the kernel is using, as listed in /proc/swaps. A swap file
// is never backed up when it is large: its contents are of no use elsewhere.

#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

// The paths of the areas of type "file" in a /proc/swaps text (header line
// first; names with blanks and tabs come octal-escaped, "\040").
std::vector<std::string> ParseSwapFiles(std::string_view text);
// The same read from a file; empty when it cannot be read.
std::vector<std::string> ReadSwapFiles(const std::string& listPath);

}  // namespace tarnwell
