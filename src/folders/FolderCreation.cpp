// Creating folders, and the per-user application-data folder.

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "folders/FolderQueries.h"
#include "platform/FileCalls.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

bool CreateFolder(const std::string& path) {
    return !path.empty() && MakeFolder(path) == 0;
}

bool CreateFolderPath(const std::string& path, int* error) {
    int ignored = 0;
    int& failure = error ? *error : ignored;
    // The root takes the place of a drive: levels are made below the leading "/".
    if (path.empty() || path.front() != '/') {
        failure = EINVAL;
        return false;
    }
    std::vector<std::string> levels;
    SplitString(path, "/", 2, levels, false);
    std::string folder = "/";
    for (const std::string& level : levels) {
        folder += level + "/";
        if (FolderExists(folder)) continue;
        failure = MakeFolder(folder);
        // Something that is no folder (a file, a link) in its place.
        if (failure == 0 && !FolderExists(folder)) failure = ENOTDIR;
        if (failure == EEXIST && !FolderExists(folder)) failure = ENOTDIR;
        if (failure != 0) return false;
    }
    return true;
}

std::string GetSpecialFolderPath(int folderId) {
    if (folderId != kAppDataFolderId) return "";
    // A relative $XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return config;
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.config";
}

std::string GetAppDataFilePath(const std::string& fileName, const std::string& subfolderName) {
    const std::string appData = GetSpecialFolderPath(kAppDataFolderId);
    if (appData.empty()) return "";
    const std::string folder = appData + "/" + subfolderName + "/";
    // ~/.config itself may be missing on a fresh account: make every level.
    if (!FolderExists(folder)) CreateFolderPath(folder);
    return folder + fileName;
}

}  // namespace tarnwell
