// Existence tests and the write-protection probe.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "platform/FileCalls.h"
#include "platform/FileFaults.h"
#include "platform/FileStatus.h"

namespace tarnwell {
namespace {

constexpr std::string_view kProbeFileLine = "A line\n";
// Names tried before the probe gives up on finding one that is free.
constexpr int kProbeNameTries = 16;

// kWriteProbePrefix, the process id and 64 random bits, ".txt".
std::string NewProbeName() {
    // Seeded once per process; together with the process id this keeps names apart, and O_EXCL in
    // CreateProbe catches the rare clash.
    static std::mt19937_64 random{std::random_device{}()};
    char name[96];
    std::snprintf(name, sizeof name, "%s%ld-%016llx.txt", kWriteProbePrefix,
                  static_cast<long>(getpid()), static_cast<unsigned long long>(random()));
    return name;
}

// Writes the whole line, looping over partial writes and retrying a write interrupted by a signal;
// an injected fault for the path is returned before anything is written.
int WriteProbeLine(int fd, const std::string& path) {
    if (const int injected = InjectedFileError(FileCall::WriteData, path)) return injected;
    std::string_view rest = kProbeFileLine;
    while (!rest.empty()) {
        const ssize_t written = write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Creates a probe file of a fresh name in the open folder; its descriptor,
// or -1 with `error` set.
int CreateProbe(int folder, const std::string& folderPath, std::string& name, int& error) {
    for (int attempt = 0; attempt < kProbeNameTries; ++attempt) {
        name = NewProbeName();
        error = InjectedFileError(FileCall::OpenFile, folderPath + name);
        if (error != 0) return -1;
        // O_EXCL never opens an existing file and O_NOFOLLOW refuses a symbolic link, so nothing
        // already in the folder is written to. A name clash or an interrupted call tries a fresh
        // name, and after the last try error keeps the last errno.
        const int fd = openat(folder, name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        error = errno;
        if (error != EEXIST && error != EINTR) return -1;
    }
    return -1;
}

std::string TrimBlanks(const std::string& text) {
    // Only spaces are trimmed, not tabs or other white space.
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
    // With stopAtFirst the count is 0 or 1: a file means not empty, and a failed read (-1) counts
    // as empty. Subfolders are counted only when there is no file, and an error there also gives
    // true.
    if (files != 0) return files < 0;
    int errNumber = 0;
    return CountSubfolders(path, errDescription, errNumber) <= 0;
}

bool FileExists(const std::string& path) {
    return !path.empty() && ReadFileInfo(path).IsFile();
}

int ProbeFolderWrite(const std::string& path) {
    if (path.empty()) return ENOENT;  // not the current folder by accident
    std::string folderPath = path;
    EnsureTrailingBackslash(folderPath);
    // O_PATH opens the folder without needing read permission; the probe is then created and
    // removed relative to this descriptor, so each step works in the same folder.
    const int folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return errno;
    std::string name;
    int error = 0;
    const int fd = CreateProbe(folder, folderPath, name, error);
    if (fd >= 0) {
        // Only the file made here is removed, whatever happened to it.
        const std::string probePath = folderPath + name;
        error = WriteProbeLine(fd, probePath);
        // The first failure wins: a write error is kept over a close error, and either is kept
        // over a failed removal.
        if (close(fd) != 0 && error == 0) error = errno;
        const int removed = RemoveFileIn(folder, name.c_str(), probePath);
        if (error == 0) error = removed;
    }
    close(folder);
    return error;
}

bool IsWriteProtected(const std::string& path, std::string& errText) {
    errText.clear();
    const int error = ProbeFolderWrite(path);
    if (error == 0) return false;
    errText = ErrorText(error);
    return true;
}

bool IsWriteRefusal(int error) {
    // A full disk (ENOSPC), or any other errno, is not a refusal.
    return error == EROFS || error == EACCES || error == EPERM;
}

}  // namespace tarnwell
