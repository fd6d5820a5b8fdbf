/*
 * Decides whether a folder is a recycle bin, and whether a source or target folder is refused for
 * being the other folder or lying inside it. A path counts as a bin when its first level below its
 * mount point is a trash folder (.Trash, or .Trash- followed by digits), or begins with a Windows
 * bin name. It also counts when it lies in the user's own trash under the XDG data home. Paths get
 * one trailing slash before any prefix test, so a folder and its bin compare alike.
 */
#include "folders/FolderRules.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "folders/PathText.h"
#include "util/DiskSpace.h"

namespace tarnwell {
namespace {

constexpr std::array<std::string_view, 3> kWindowsBinNames = {"RECYCLED", "RECYCLER",
                                                              "$RECYCLE.BIN"};

// substr clamps at the text's end, so a prefix longer than the text simply fails to match.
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

// .Trash, or .Trash- followed by a user id.
bool IsTrashName(std::string_view name) {
    if (name == ".Trash") return true;
    constexpr std::string_view kUserTrash = ".Trash-";
    // Example: ".Trash-1000" matches; ".Trash-" and ".Trash-1a" do not.
    if (!StartsWith(name, kUserTrash) || name.size() == kUserTrash.size()) return false;
    for (const char c : name.substr(kUserTrash.size()))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsBinBelowMountPoint(std::string_view path, std::string_view mountPoint) {
    const std::string root = WithTrailingSlash(mountPoint);
    if (!StartsWith(path, root)) return false;
    const std::string_view below = path.substr(root.size());
    // Example: path "/mnt/usb/.Trash-1000/x/" under mount point "/mnt/usb" gives below
    // ".Trash-1000/x/" and first level ".Trash-1000".
    const std::string_view firstLevel = below.substr(0, below.find('/'));
    if (IsTrashName(firstLevel)) return true;
    // The names are tested as a prefix of the first level, as Windows did:
    // RECYCLERS is refused along with RECYCLER.
    for (const std::string_view name : kWindowsBinNames)
        if (UpperAscii(below.substr(0, name.size())) == name) return true;
    return false;
}

}  // namespace

bool IsRecycleBinPath(std::string_view path, std::string_view mountPoint,
                      std::string_view userTrash) {
    const std::string folder = WithTrailingSlash(path);
    if (!mountPoint.empty() && IsBinBelowMountPoint(folder, mountPoint)) return true;
    return !userTrash.empty() && StartsWith(folder, WithTrailingSlash(userTrash));
}

std::string UserTrashFolder() {
    std::string dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        dataHome = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        dataHome = std::string(home) + "/.local/share";
    } else {
        return "";
    }
    std::string trash = WithTrailingSlash(dataHome) + "Trash";
    // Compared with folders whose links are resolved, so resolve this one too.
    if (char* real = realpath(trash.c_str(), nullptr)) {
        trash = real;
        std::free(real);
    }
    return WithTrailingSlash(trash);
}

bool IsRecycleBin(const std::string& path) {
    return IsRecycleBinPath(path, MountPointOf(path), UserTrashFolder());
}

int SourceFolderRefusal(std::string_view path, std::string_view target) {
    if (target.empty()) return 0;
    // An empty target refuses nothing; equality gives 24, and otherwise a plain text prefix test
    // decides 25.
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
