// Existence tests and the write-protection probe.

#include <cerrno>

#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "platform/FileCalls.h"
#include "platform/FileStatus.h"

namespace tarnwell {
namespace {

constexpr const char* kProbeFileName = "klasdjfdskjfkjkwjkweoewiroew.txt";
constexpr const char* kProbeFileLine = "A line\n";

std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool FolderExists(const std::string& path) {
    const std::string trimmed = TrimBlanks(path);
    if (trimmed.empty()) return false;
    const FileInfo info = ReadFileInfo(WithoutTrailingSlashes(trimmed));
    return info.exists && info.kind == FileKind::Folder;
}

bool FolderIsEmpty(const std::string& path) {
    std::string errDescription;
    double totalSize = 0;
    const std::int32_t files = CountFilesInFolder(path, "*.*", true, errDescription, totalSize);
    if (files != 0) return files < 0;
    int errNumber = 0;
    return CountSubfolders(path, errDescription, errNumber) <= 0;
}

bool FileExists(const std::string& path) {
    return !path.empty() && ReadFileInfo(path).IsFile();
}

bool IsWriteProtected(const std::string& path, std::string& errText) {
    errText.clear();
    if (path.empty()) {  // not the current folder by accident
        errText = ErrorText(ENOENT);
        return true;
    }
    std::string probe = path;
    EnsureTrailingBackslash(probe);
    probe += kProbeFileName;
    int error = WriteWholeFile(probe, kProbeFileLine);
    if (error == 0) error = RemoveFile(probe);
    if (error == 0) return false;
    errText = ErrorText(error);
    return true;
}

}  // namespace tarnwell
