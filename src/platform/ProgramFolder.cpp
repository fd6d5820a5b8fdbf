/*
 * Finds the running executable's folder through the /proc/self/exe link, and picks the folder that
 * holds a given data file. It looks beside the executable first, then in ../share/tarnwell/, and
 * falls back to the executable's folder.
 */
#include "platform/ProgramFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace tarnwell {
namespace {

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::string ExecutableFolder() {
    std::string target(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
    // readlink writes no NUL and truncates silently, so a result that fills the whole 4096-byte
    // buffer may be cut off and is refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return {};
    target.resize(static_cast<std::size_t>(length));
    const std::size_t slash = target.rfind('/');
    // Keeps the final "/": "/usr/bin/tarnwell" gives "/usr/bin/".
    return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

std::string FindDataFolder(const std::string& executableFolder, const std::string& fileName) {
    if (executableFolder.empty()) return {};
    const std::string folder =
        executableFolder.ends_with('/') ? executableFolder : executableFolder + "/";
    if (IsRegularFile(folder + fileName)) return folder;
    // The executable's folder has its links resolved, so "../" can be dropped lexically.
    const std::string installed =
        (std::filesystem::path(folder) / "../share/tarnwell/").lexically_normal();
    if (IsRegularFile(installed + fileName)) return installed;
    return folder;
}

std::string FindProgramDataFolder(const std::string& fileName) {
    return FindDataFolder(ExecutableFolder(), fileName);
}

}  // namespace tarnwell
