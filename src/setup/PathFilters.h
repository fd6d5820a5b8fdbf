#pragma once
// The skip list of a setup ("Skip filepaths containing:") and the small path
// text rule of the main window.

#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

// The excluded-path list: the setup's ExcludedFilepaths trimmed and split at
// ",", each entry trimmed of spaces. Empty entries are left out: an empty
// fragment occurs in every path and would skip every file.
std::vector<std::string> BuildExcludedPathList(std::string_view excludedFilepaths);

// True as soon as one entry occurs anywhere in the path, both compared in
// canonical case (CanonicalPathCase); false for an empty list.
bool IsExcludedFilepath(std::string_view path, const std::vector<std::string>& excludedPaths);

// "" stays ""; any other text gets a "/" appended unless it ends with one.
std::string AddTrailingBackslash(std::string_view text);

}  // namespace tarnwell
