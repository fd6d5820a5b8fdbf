#pragma once
// Where the program's own data files (the text catalogue, the help text) lie:
// beside the executable in a build, in ../share/tarnwell/ once installed.

#include <string>

namespace tarnwell {

// The folder of the running executable (from /proc/self/exe, links resolved),
// ending in "/"; empty when it cannot be found.
std::string ExecutableFolder();

// Of `executableFolder` and its ../share/tarnwell/, the first that holds
// `fileName`, ending in "/". When neither does, `executableFolder` itself, so a
// message about the missing file names the place it was looked for first.
std::string FindDataFolder(const std::string& executableFolder, const std::string& fileName);

// FindDataFolder for the running executable.
std::string FindProgramDataFolder(const std::string& fileName);

}  // namespace tarnwell
