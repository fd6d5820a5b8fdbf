#pragma once
// Setup files (*.tnw, and the next-run file): one value per line, each line
// ended by CR LF, in this order: source folder, target folder, eleven numbers
// (the check values and list indexes of the setup), the excluded file paths,
// the report file, the count of included subfolders, their names, and the
// file extension. Texts are written as the bytes the setup holds. Files are
// read with CR LF or LF line ends.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarnwell {

struct Setup;
class SetupLoadHost;

// Failure codes of reading a setup file.
inline constexpr std::int16_t kSetupLoaded = 0;
inline constexpr std::int16_t kSetupTypeMismatch = 13;     // a number cannot be read
inline constexpr std::int16_t kSetupFileNotFound = 53;     // no such file
inline constexpr std::int16_t kSetupFileEndedEarly = 62;   // before the last expected line
inline constexpr std::int16_t kSetupFileAccessError = 75;  // cannot be opened or read
inline constexpr std::int16_t kSetupInvalidValue = 380;    // a value out of its range
inline constexpr std::int16_t kSetupLineTooLong = 7;       // a line over kMaxSetupLineBytes
// The longest line read (its CR LF aside); no setup value comes near it, and
// a longer line is refused before it is held in memory.
inline constexpr std::size_t kMaxSetupLineBytes = 64 * 1024;
// In multiple-backup mode: a folder of the setup does not exist; other
// failures come back as -(kMultipleBackupCodeBase + code).
inline constexpr std::int16_t kMultipleBackupCodeBase = 200;
inline constexpr std::int16_t kSetupFolderMissing = -kMultipleBackupCodeBase;

// The text of a failure code ("" for 0).
std::string SetupFileErrorText(int code);

// A number line: " 1 ", " 0 ", "-1 ".
std::string FormatSetupNumber(std::int16_t value);
// The whole file as it is written.
std::string FormatSetupFile(const Setup& setup);

// Writes the setup to `path`, replacing any file there. The text goes to a
// temporary file in the same folder that is renamed over `path` once
// complete, so a failed save leaves the previous file as it was. False when
// the file could not be written (errno says why); nothing is shown (the
// callers report it).
bool SaveSetupToFile(const std::string& path, const Setup& setup);

// Reads a setup file as it is written, for showing or editing it: no folder
// is looked at, so folders and included names that do not exist now (a drive
// that is not plugged in) are kept. 0, or the failure code of the first line
// that could not be read (the fields before it are kept).
int ReadSetupFileAsWritten(const std::string& path, Setup& setup);

struct SetupLoadResult {
    // 0 loaded; a positive failure code; in multiple-backup mode
    // kSetupFolderMissing or -(kMultipleBackupCodeBase + failure code).
    std::int16_t code = kSetupLoaded;
    std::string errDescription;  // the failure's text when code != 0
    // At least one included subfolder has a subfolder of its own; the
    // select-subfolders window keeps this flag.
    bool includedSubfolderHasSubfolders = false;
};

// Reads a setup file into `setup` after ResetSetup. A failure stops the
// reading and keeps what was read before it. Included subfolders are kept
// only when SourceFolder followed by the name is an existing folder; names
// that are empty, "." or "..", or hold "/" are dropped the same way, so a
// file cannot point the backup outside the source folder. Then a source
// folder that does not exist is emptied (with a message once the window is
// ready; in multiple-backup mode reported as kSetupFolderMissing instead of
// a message), and a missing target folder is emptied silently during
// start-up, reported as kSetupFolderMissing in multiple-backup mode and
// otherwise handed to the window's missing-target question.
SetupLoadResult LoadOperationFile(const std::string& path, Setup& setup, SetupLoadHost& host,
                                  bool multipleBackup = false);

}  // namespace tarnwell
