/*
 * Text-only helpers for slash-separated paths: normalizing the trailing slash, taking the
 * extension and picking components from the end.
 */
#include "folders/PathText.h"

#include <vector>

#include "util/StringUtil.h"

namespace tarnwell {

void EnsureTrailingBackslash(std::string& path) {
    if (path.empty()) return;
    const std::size_t last = path.find_last_not_of('/');
    // Example: "a//" becomes "a/"; "///" has no other character, is cut to "" and becomes "/".
    path.erase(last == std::string::npos ? 0 : last + 1);
    path += '/';
}

std::string GetFileExtension(std::string_view path, bool lowerCase) {
    const std::size_t slash = path.find_last_of('/');
    // Only the last component is searched, so "dir.v2/file" has no extension and ".bashrc" gives
    // "bashrc".
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return "";
    const std::string_view extension = name.substr(dot + 1);
    return lowerCase ? ToLowerCase(extension) : std::string(extension);
}

std::string GetPathComponentFromEnd(std::string_view path, int n, bool& outOfRange) {
    // The leading "/" (the root, as a drive letter elsewhere) is not a component.
    std::vector<std::string> parts;
    const int start = !path.empty() && path.front() == '/' ? 2 : 1;
    const int count = SplitString(path, "/", start, parts, false);
    if (n > count) {
        outOfRange = true;
        return "";
    }
    if (n < 0 || n == count) return "";
    // With three components, n = 0 picks parts[2], the last, and n = 2 picks parts[0].
    return parts[static_cast<std::size_t>(count - 1 - n)];
}

}  // namespace tarnwell
