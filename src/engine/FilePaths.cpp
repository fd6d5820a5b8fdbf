/*
 * Splits paths at the last "/" with plain string_view searches. The display form counts characters
 * rather than bytes through the program's string helpers.
 */
#include "engine/FilePaths.h"

#include "util/DiskSpace.h"
#include "util/StringUtil.h"

namespace tarnwell {

std::string FileNameOfPath(std::string_view path, bool lowerCase) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return "";
    const std::string_view name = path.substr(slash + 1);
    return lowerCase ? ToLowerCase(name) : std::string(name);
}

std::string FolderOfPath(std::string_view path, bool normalise) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return "";
    const std::string_view folder = path.substr(0, slash + 1);
    return normalise ? CanonicalPathCase(folder) : std::string(folder);
}

std::string DriveOfPath(const std::string& path) {
    return path.empty() ? "" : MountPointOf(path);
}

std::string TrimTrailing(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    // When every character is trimmable, find_last_not_of gives npos and the result is empty; for
    // example, "ab//" with "/" gives "ab".
    return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

std::string ShortenPathForDisplay(std::string_view path, int width) {
    const int length = CharacterCount(path);
    if (length <= width || width < 10) return std::string(path);
    // The tail: the last width - 6 characters, found by the byte length of the rest.
    const std::size_t tailStart = SafeLeft(path, length - (width - 6)).size();
    std::string_view tail = path.substr(tailStart);
    const std::size_t blank = tail.find(' ');
    // Dropping everything up to the first blank keeps the tail from starting mid-word, and a tail
    // without blanks stays whole.
    if (blank != std::string_view::npos) tail.remove_prefix(blank + 1);
    // The root takes the place of the three-character drive ("E:\").
    const std::string head = path.front() == '/' ? "/" : SafeLeft(path, 3);
    return head + "..." + std::string(tail);
}

}  // namespace tarnwell
