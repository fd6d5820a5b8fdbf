#include "engine/FolderRules.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/WalkFilters.h"
#include "folders/PathText.h"
#include "util/DiskSpace.h"

namespace tarnwell {
namespace {

constexpr std::array<std::string_view, 3> kWindowsBinNames = {"RECYCLED", "RECYCLER",
                                                              "$RECYCLE.BIN"};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string WithTrailingSlash(std::string_view path) {
    std::string text(path);
    EnsureTrailingBackslash(text);
    return text;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsBinBelowMountPoint(std::string_view path, std::string_view mountPoint) {
    const std::string root = WithTrailingSlash(mountPoint);
    if (!StartsWith(path, root)) return false;
    const std::string_view below = path.substr(root.size());
    const std::string_view firstLevel = below.substr(0, below.find('/'));
    if (IsRecycleBinName(firstLevel)) return true;
    // The Windows names are also tested as a prefix of the first level, as
    // Windows did: RECYCLERS is refused along with RECYCLER.
    for (const std::string_view name : kWindowsBinNames)
        if (UpperAscii(below.substr(0, name.size())) == name) return true;
    return false;
}

// The user's trash with its links resolved, as chosen folders are.
std::string ResolvedUserTrash() {
    std::string trash = UserTrashFolder();
    if (trash.empty()) return trash;
    if (char* real = realpath(trash.c_str(), nullptr)) {
        trash = real;
        std::free(real);
    }
    return WithTrailingSlash(trash);
}

}  // namespace

bool IsRecycleBinPath(std::string_view path, std::string_view mountPoint,
                      std::string_view userTrash) {
    const std::string folder = WithTrailingSlash(path);
    if (!mountPoint.empty() && IsBinBelowMountPoint(folder, mountPoint)) return true;
    return !userTrash.empty() && StartsWith(folder, WithTrailingSlash(userTrash));
}

bool IsRecycleBin(const std::string& path) {
    return IsRecycleBinPath(path, MountPointOf(path), ResolvedUserTrash());
}

int SourceFolderRefusal(std::string_view path, std::string_view target) {
    if (target.empty()) return 0;
    if (path == target) return 24;
    if (StartsWith(path, target)) return 25;
    return 0;
}

int TargetFolderRefusal(std::string_view path, std::string_view source) {
    if (source.empty()) return 0;
    if (path == source) return 27;
    if (StartsWith(source, path)) return 28;
    return 0;
}

}  // namespace tarnwell
