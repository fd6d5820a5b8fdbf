/*
 * Decides from path text and passed-in numbers alone whether the walk enters a subfolder and
 * whether a file's date lies in the period. A subfolder is entered only when no never-walked rule
 * catches it and it lies within one of the included folders. Both tests rest on IsPathWithin,
 * which compares paths whatever their trailing slashes.
 */
#include "engine/WalkFilters.h"

#include <cctype>
#include <cstdlib>

#include "folders/PathText.h"
#include "util/StringUtil.h"

namespace tarnwell {

bool IsPathWithin(std::string_view path, std::string_view basePath, bool excludeEqual) {
    // Compared as if each ended in exactly one "/" (an empty path stays
    // empty), without making those copies: the walk asks this for every
    // subfolder and every included folder.
    if (basePath.empty()) return !(excludeEqual && path.empty());
    if (path.empty()) return false;
    // Trailing slashes are cut off, so "/a/b//" becomes "/a/b" and a root "/" becomes empty; an
    // empty base then matches any path whose first character is "/".
    const std::string_view folder = path.substr(0, path.find_last_not_of('/') + 1);
    const std::string_view base = basePath.substr(0, basePath.find_last_not_of('/') + 1);
    if (folder.compare(0, base.size(), base) != 0) return false;
    if (folder.size() == base.size()) return !excludeEqual;
    // The character after the base must be a separator, so "/a/bc" is not within "/a/b".
    return folder.size() > base.size() && folder[base.size()] == '/';
}

bool IsRecycleBinName(std::string_view name) {
    const std::string lower = ToLowerCase(name);
    if (lower == "recycled" || lower == "recycler" || lower == "$recycle.bin") return true;
    if (name == ".Trash") return true;
    constexpr std::string_view kUserTrash = ".Trash-";
    // ".Trash-" must be followed by at least one character, all digits: ".Trash-1000" matches,
    // ".Trash-" and ".Trash-1a" do not.
    if (name.substr(0, kUserTrash.size()) != kUserTrash || name.size() == kUserTrash.size())
        return false;
    for (const char c : name.substr(kUserTrash.size())) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::string UserTrashFolder() {
    std::string folder;
    // A relative XDG_DATA_HOME is passed over and HOME is tried instead.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        folder = std::string(dataHome) + "/Trash";
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        folder = std::string(home) + "/.local/share/Trash";
    }
    EnsureTrailingBackslash(folder);
    return folder;
}

bool IsNeverWalked(const std::string& path, std::string_view name, bool parentIsMountPoint,
                   const SubfolderRules& rules) {
    if (parentIsMountPoint && IsRecycleBinName(name)) return true;
    std::string folder = path;
    EnsureTrailingBackslash(folder);
    if (folder == rules.targetFolder) return true;
    return !rules.userTrash.empty() && IsPathWithin(folder, rules.userTrash, false);
}

bool IsIncludedFolder(const std::string& path, const SubfolderRules& rules) {
    for (const std::string& included : rules.includedFolders) {
        if (IsPathWithin(path, included, false)) return true;
    }
    return false;
}

bool ShouldWalkSubfolder(const std::string& path, std::string_view name, bool parentIsMountPoint,
                         const SubfolderRules& rules) {
    return !IsNeverWalked(path, name, parentIsMountPoint, rules) && IsIncludedFolder(path, rules);
}

bool ModifiedWithinDays(std::int32_t fileDayJdn, std::int32_t todayJdn, std::int16_t days) {
    if (days < 0) return true;
    // With days 0 only a file of today's day number passes; a file three days old passes when days
    // is 3 or more.
    return todayJdn - fileDayJdn <= days;
}

}  // namespace tarnwell
