#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "folders/FolderQueries.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "setup/SetupLists.h"
#include "setup/SetupLoadHost.h"

namespace tarnwell {
namespace {

// The lines of a setup file, one at a time, without their CR LF or LF.
class SetupFileLines {
  public:
    ~SetupFileLines() {
        if (file_) std::fclose(file_);
    }

    // 0, or the failure code. Only a regular file is read (a FIFO would block).
    int Open(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT || errno == ENOTDIR ? kSetupFileNotFound : kSetupFileAccessError;
        struct stat status {};
        if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
            !(file_ = fdopen(fd, "rb"))) {
            close(fd);
            return kSetupFileAccessError;
        }
        return 0;
    }

    // 0, kSetupFileEndedEarly past the last line, kSetupLineTooLong for a line
    // over kMaxSetupLineBytes (never held whole), or kSetupFileAccessError.
    int Next(std::string& line) {
        line.clear();
        int c = 0;
        while ((c = getc_unlocked(file_)) != EOF && c != '\n') {
            // Room is left for the CR of a CR LF; no part of a refused line is kept.
            if (line.size() > kMaxSetupLineBytes) return Refuse(line);
            line += static_cast<char>(c);
        }
        if (c == EOF && (std::ferror(file_) || line.empty()))
            return std::ferror(file_) ? kSetupFileAccessError : kSetupFileEndedEarly;
        if (line.ends_with('\r')) line.pop_back();
        return line.size() > kMaxSetupLineBytes ? Refuse(line) : 0;
    }

  private:
    static int Refuse(std::string& line) {
        line.clear();
        return kSetupLineTooLong;
    }

    std::FILE* file_ = nullptr;
};

// An integer with surrounding spaces; an empty line reads as 0.
bool ParseSetupNumber(const std::string& line, std::int16_t& value) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
        value = 0;
        return true;
    }
    const auto end = line.find_last_not_of(" \t") + 1;
    const char* begin = line.data() + first;
    if (*begin == '+' && end - first > 1 && begin[1] != '-') ++begin;
    const auto [stop, error] = std::from_chars(begin, line.data() + end, value);
    return error == std::errc() && stop == line.data() + end;
}

// A name that stays one level below the source folder.
bool IsSafeSubfolderName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

struct NumberLine {
    std::int16_t Setup::*field;
    int lowest;
    int highest;
};

constexpr int kHighestCheckValue = 2;
constexpr NumberLine kNumberLines[] = {
    {&Setup::SuppressDetailedReports, 0, kHighestCheckValue},
    {&Setup::SaveSetupOnQuit, 0, kHighestCheckValue},
    {&Setup::WarnIfEarlier, 0, kHighestCheckValue},
    {&Setup::WarnIfSmaller, 0, kHighestCheckValue},
    {&Setup::ExcludeFilesInSourceFolder, 0, kHighestCheckValue},
    {&Setup::IncludeSubfolders, 0, kHighestCheckValue},
    {&Setup::PercentIndex, -1, kPercentCount - 1},
    {&Setup::ModifiedSinceIndex, -1, kModifiedSinceCount - 1},
    {&Setup::PauseAfterFirstCopy, 0, kHighestCheckValue},
    {&Setup::PauseAfterFirstDelete, 0, kHighestCheckValue},
    {&Setup::DisableOutputToFile, 0, kHighestCheckValue},
};

// Reads every line into `setup`, stopping at the first failure; 0 or its code.
// With `checkFolders` an included name is kept only when it names an existing
// subfolder of the source folder; without, every name is kept as written.
int ReadSetupLines(const std::string& path, Setup& setup, bool checkFolders,
                   bool& hasSubfolders) {
    SetupFileLines lines;
    int failure = lines.Open(path);
    if (failure == 0) failure = lines.Next(setup.SourceFolder);
    if (failure == 0) failure = lines.Next(setup.TargetFolder);
    if (failure != 0) return failure;

    std::string line;
    for (const NumberLine& number : kNumberLines) {
        if ((failure = lines.Next(line)) != 0) return failure;
        std::int16_t value = 0;
        if (!ParseSetupNumber(line, value)) return kSetupTypeMismatch;
        if (value < number.lowest || value > number.highest) return kSetupInvalidValue;
        setup.*number.field = value;
    }
    if ((failure = lines.Next(setup.ExcludedFilepaths)) != 0) return failure;
    if ((failure = lines.Next(setup.ReportFile)) != 0) return failure;

    if ((failure = lines.Next(line)) != 0) return failure;
    std::int16_t count = 0;
    if (!ParseSetupNumber(line, count)) return kSetupTypeMismatch;
    hasSubfolders = false;
    for (int i = 0; i < count; ++i) {
        if ((failure = lines.Next(line)) != 0) return failure;
        if (!checkFolders) {
            setup.IncludedSubfolders.push_back(line);
            continue;
        }
        // Without a source folder the name would be taken relative to the
        // working folder, which means nothing here.
        if (setup.SourceFolder.empty() || !IsSafeSubfolderName(line)) continue;
        const std::string folder = setup.SourceFolder + line;
        if (!FolderExists(folder)) continue;
        setup.IncludedSubfolders.push_back(line);
        if (!hasSubfolders) {
            std::string errDescription;
            int errNumber = 0;
            hasSubfolders = CountSubfolders(folder, errDescription, errNumber) >= 1;
        }
    }
    return lines.Next(setup.FileExtension);
}

Message MissingSourceMessage(const std::string& source) {
    const Message message =
        Notice("Source folder " + source + " does not exist.", "Error", MessageIcon::Exclamation);
    return message;
}

}  // namespace

std::string SetupFileErrorText(int code) {
    switch (code) {
        case kSetupLoaded:
            return "";
        case kSetupTypeMismatch:
            return "A number in the setup file cannot be read";
        case kSetupFileNotFound:
            return "Setup file not found";
        case kSetupFileEndedEarly:
            return "The setup file ends before its last line";
        case kSetupFileAccessError:
            return "The setup file cannot be read";
        case kSetupInvalidValue:
            return "A value in the setup file is out of range";
        case kSetupLineTooLong:
            return "A line of the setup file is longer than " +
                   std::to_string(kMaxSetupLineBytes / 1024) + " KiB";
        default:
            return "Error " + std::to_string(code);
    }
}

int ReadSetupFileAsWritten(const std::string& path, Setup& setup) {
    setup = Setup{};
    bool hasSubfolders = false;
    return ReadSetupLines(path, setup, false, hasSubfolders);
}

SetupLoadResult LoadOperationFile(const std::string& path, Setup& setup, SetupLoadHost& host,
                                  bool multipleBackup) {
    SetupLoadResult result;
    ResetSetup(setup);

    const int failure = ReadSetupLines(path, setup, true, result.includedSubfolderHasSubfolders);
    if (failure != 0) {
        result.code = static_cast<std::int16_t>(
            multipleBackup ? -(kMultipleBackupCodeBase + failure) : failure);
        result.errDescription = SetupFileErrorText(failure);
    }

    if (!setup.SourceFolder.empty() && !FolderExists(setup.SourceFolder)) {
        // A multiple backup shows no message boxes; a setup whose source has
        // gone is one of its failures, not a backup to start.
        if (multipleBackup) {
            result.code = kSetupFolderMissing;
            result.errDescription = "Source folder does not exist";
        } else if (host.FormReady()) {
            host.Messages().Ask(MissingSourceMessage(setup.SourceFolder));
        }
        setup.SourceFolder.clear();
        setup.IncludedSubfolders.clear();
        result.includedSubfolderHasSubfolders = false;
    }

    if (!setup.TargetFolder.empty() && !FolderExists(setup.TargetFolder)) {
        if (!host.FormReady()) {
            setup.TargetFolder.clear();
        } else if (multipleBackup) {
            result.code = kSetupFolderMissing;
            result.errDescription = "Target folder does not exist";
        } else {
            host.AskAboutMissingTarget("Target folder " + setup.TargetFolder + " does not exist.");
        }
    }

    host.ShowIncludedFolder(setup.IncludedSubfolders.empty() ? -1 : 0);
    if (host.SetupsFolder().empty()) host.ShowMultipleBackupWithoutSetupsFolder();
    return result;
}

}  // namespace tarnwell
