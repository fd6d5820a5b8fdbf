#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "setup/Setup.h"
#include "setup/SetupFile.h"

namespace tarnwell {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += kLineEnd;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Creates a new, empty file in `folder` with a name of its own; -1 on failure.
int CreateTemporaryFile(const std::string& folder, std::string& tempPath) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath =
            folder + "/.tnw-save-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string FormatSetupNumber(std::int16_t value) {
    const int number = value;
    return (number < 0 ? "-" : " ") + std::to_string(std::abs(number)) + " ";
}

std::string FormatSetupFile(const Setup& setup) {
    std::string text;
    AppendLine(text, setup.SourceFolder);
    AppendLine(text, setup.TargetFolder);
    for (const std::int16_t number :
         {setup.SuppressDetailedReports, setup.SaveSetupOnQuit, setup.WarnIfEarlier,
          setup.WarnIfSmaller, setup.ExcludeFilesInSourceFolder, setup.IncludeSubfolders,
          setup.PercentIndex, setup.ModifiedSinceIndex, setup.PauseAfterFirstCopy,
          setup.PauseAfterFirstDelete, setup.DisableOutputToFile})
        AppendLine(text, FormatSetupNumber(number));
    AppendLine(text, setup.ExcludedFilepaths);
    AppendLine(text, setup.ReportFile);
    AppendLine(text, FormatSetupNumber(static_cast<std::int16_t>(setup.IncludedSubfolders.size())));
    for (const std::string& name : setup.IncludedSubfolders) AppendLine(text, name);
    AppendLine(text, setup.FileExtension);
    return text;
}

bool SaveSetupToFile(const std::string& path, const Setup& setup) {
    std::string tempPath;
    const int fd = CreateTemporaryFile(FolderOf(path), tempPath);
    if (fd < 0) return false;

    // A file being replaced keeps its permission bits.
    struct stat existing {};
    bool ok = stat(path.c_str(), &existing) != 0 || fchmod(fd, existing.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, FormatSetupFile(setup)) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) unlink(tempPath.c_str());
    return ok;
}

}  // namespace tarnwell
