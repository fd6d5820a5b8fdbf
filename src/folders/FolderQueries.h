#pragma once
// The program's only way of looking into folders: existence tests, counts,
// listings and creation. No operation throws; failures come back as results.
// Symbolic links are never followed; sockets, FIFOs and devices never opened.
// A "file" is a regular file or a symbolic link; a "subfolder" a real directory.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell {

// Error numbers of folder failures, as callers pick their messages by them.
inline constexpr int kErrorAccessDenied = 70;  // "Permission denied"
inline constexpr int kErrorPathNotFound = 76;  // "Path not found"
// Any other errno e becomes kErrorOtherBase + e, so it never reads as 70 or 76.
inline constexpr int kErrorOtherBase = 1000;

// The error number of an errno value.
int FolderErrorNumber(int error);

// True for an existing real folder (not a link to one); the path is trimmed of
// blanks first.
bool FolderExists(const std::string& path);
// True when the folder holds no file and no subfolder, or cannot be read.
bool FolderIsEmpty(const std::string& path);
// True for an existing regular file or symbolic link; false for "".
bool FileExists(const std::string& path);
// The write probe: creates a file of a new, unique name beginning with
// kWriteProbePrefix in the folder (never one that exists), writes a line to
// it and removes it again. 0, or the errno of the step that failed.
inline constexpr const char* kWriteProbePrefix = "klasdjfdskjfkjkwjkweoewiroew-";
int ProbeFolderWrite(const std::string& path);
// The probe as a test of write protection: true (with the system's reason in
// errText) when it failed.
bool IsWriteProtected(const std::string& path, std::string& errText);
// Whether a failed probe means the folder or its disk may not be written to
// (read-only, access refused), rather than, say, a full disk.
bool IsWriteRefusal(int error);

// One folder whose parent exists; false on any failure (also when it exists).
bool CreateFolder(const std::string& path);
// Creates every missing level of an absolute path, from the root down; false
// (with the levels before kept) at the first level that cannot be made, and
// then `error`, when given, holds the errno of that level.
bool CreateFolderPath(const std::string& path, int* error = nullptr);

// Immediate subfolders; -1 with errDescription and errNumber on failure.
std::int32_t CountSubfolders(const std::string& path, std::string& errDescription, int& errNumber);
// Files directly in the folder that match pattern ("*.*" matches every file).
// totalSize == -1 on entry asks for their summed sizes; otherwise it is left
// alone for "*.*" and set to 0 for any other pattern. stopAtFirst makes the
// count an existence test. -1 on failure (errDescription set).
std::int32_t CountFilesInFolder(const std::string& path, const std::string& pattern,
                                bool stopAtFirst, std::string& errDescription, double& totalSize);
// Appends the names of matching files to names; the count appended, or -1.
// totalSize is set to 0, or to the summed sizes when it was -1 on entry.
std::int32_t GetFileNamesInFolder(const std::string& path, std::vector<std::string>& names,
                                  const std::string& pattern, std::string& errDescription,
                                  double& totalSize);
// Recursive count of matching files; maxFiles > 0 stops at that count and sets
// maxFiles to -2; errNumber > 0 when the walk was cut short. Folders that
// refuse access are passed over; virtual file systems are not entered.
void CountFilesInTree(bool reset, const std::string& path, const std::string& pattern,
                      std::int32_t& fileCount, std::int16_t& maxFiles, bool wantSize,
                      double& totalSize, std::int32_t& errNumber);

// The shell folder identifier of the per-user application-data folder.
inline constexpr int kAppDataFolderId = 26;
// For kAppDataFolderId: $XDG_CONFIG_HOME, or ~/.config; "" for any other id or
// when the home folder is unknown.
std::string GetSpecialFolderPath(int folderId);
// <app data>/<subfolderName>/<fileName>, creating the subfolder; "" when unknown.
std::string GetAppDataFilePath(const std::string& fileName, const std::string& subfolderName);

}  // namespace tarnwell
