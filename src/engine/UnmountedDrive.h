#pragma once
// A target folder that looks like the empty folder a drive that is not
// mounted leaves behind: on the system disk, below a mount base such as
// /media. A backup there would fill the system disk instead of the drive.

#include <string>
#include <vector>

namespace tarnwell {

// The mount base the target lies below when the target (or, when it does
// not exist yet, its nearest existing folder above) is on the file system of
// `rootFolder` and runs through one of `mountBases`; "" otherwise.
std::string UnmountedDriveBase(const std::string& targetFolder, const std::string& rootFolder,
                               const std::vector<std::string>& mountBases);

// The message that says so.
std::string UnmountedDriveText(const std::string& targetFolder, const std::string& mountBase);

}  // namespace tarnwell
