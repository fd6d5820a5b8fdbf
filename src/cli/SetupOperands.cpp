/*
 * Expands command operands into setup files. A path that is not a folder passes through unchanged,
 * to be reported by whoever reads it. A folder becomes its sorted *.tnw regular files, and a
 * folder with none stops the whole expansion.
 */
#include "cli/SetupOperands.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "setup/SetupFileName.h"

namespace tarnwell::cli {
namespace {

// stat follows links, so a link to a folder counts as a folder. A missing path is simply not a
// folder.
bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::vector<std::string> SetupFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // The error_code form does not throw. An unreadable folder yields no entries and is then
    // reported as holding no setup files.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (HasSetupFileName(name) && entry.is_regular_file(error)) files.push_back(entry.path());
    }
    // Sorting the full paths orders one folder's files by name, so runs go in a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool ExpandSetupOperands(const std::vector<std::string>& operands,
                         std::vector<std::string>& setupFiles, std::string& error) {
    for (const std::string& operand : operands) {
        if (!IsFolder(operand)) {
            setupFiles.push_back(operand);
            continue;
        }
        const std::vector<std::string> files = SetupFilesIn(operand);
        if (files.empty()) {
            error = "the folder " + operand + " holds no setup files (*.tnw)";
            return false;
        }
        setupFiles.insert(setupFiles.end(), files.begin(), files.end());
    }
    return true;
}

}  // namespace tarnwell::cli
