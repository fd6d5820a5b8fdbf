/*
 * Splits the comma-separated skip list into entries and tests paths against them by substring in
 * canonical case. It also appends a path separator to folder texts.
 */
#include "setup/PathFilters.h"

#include <algorithm>

#include "util/StringUtil.h"

namespace tarnwell {
namespace {

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // find_last_not_of cannot return npos here, because a non-space character was already found.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> BuildExcludedPathList(std::string_view excludedFilepaths) {
    std::vector<std::string> parts;
    SplitString(TrimSpaces(excludedFilepaths), ",", 1, parts, true);
    // Input such as "tmp,,cache" or a trailing comma leaves empty pieces, and they are erased
    // here.
    std::erase_if(parts, [](const std::string& part) { return part.empty(); });
    return parts;
}

bool IsExcludedFilepath(std::string_view path, const std::vector<std::string>& excludedPaths) {
    if (excludedPaths.empty()) return false;
    const std::string canonicalPath = CanonicalPathCase(path);
    return std::any_of(excludedPaths.begin(), excludedPaths.end(), [&](const std::string& entry) {
        // This is a plain substring test: the entry "tmp" also skips "/tmpfiles/a". Each entry is
        // put in canonical case again on every call.
        return canonicalPath.find(CanonicalPathCase(entry)) != std::string::npos;
    });
}

std::string AddTrailingBackslash(std::string_view text) {
    std::string result(text);
    // Whatever the name says, the separator appended is "/".
    if (!result.empty() && result.back() != '/') result += '/';
    return result;
}

}  // namespace tarnwell
