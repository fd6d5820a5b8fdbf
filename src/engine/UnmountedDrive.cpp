/*
 * Spots a target folder that lies on the root file system below a mount base. The target, or its
 * nearest existing folder above it, is resolved through its links and compared by device with the
 * root folder. Then the given path and the resolved path are each checked against the mount bases
 * in order.
 */
#include "engine/UnmountedDrive.h"

#include <sys/stat.h>

#include <cstdlib>

namespace tarnwell {
namespace {

bool LiesBelow(const std::string& path, std::string base) {
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Trailing slashes are dropped from the base, though "/" itself is kept, and the path must go
    // on past the base. "/media/usb" lies below "/media/"; "/mediax" and "/media" do not.
    return path.size() > base.size() && path.starts_with(base) && path[base.size()] == '/';
}

// The path with its links resolved, of the nearest folder at or above it that exists.
std::string NearestExisting(std::string path, struct stat& status) {
    while (!path.empty()) {
        if (stat(path.c_str(), &status) == 0) {
            char* real = realpath(path.c_str(), nullptr);
            if (!real) return "";
            std::string resolved = real;
            std::free(real);
            return resolved;
        }
        while (!path.empty() && path.back() == '/') path.pop_back();
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) return "";
        // Each round cuts the last component but keeps its slash, so "/a/b/c" tries "/a/b/" and
        // then "/a/"; a relative path runs out of slashes and gives "".
        path.resize(slash + 1);
    }
    return "";
}

}  // namespace

std::string UnmountedDriveBase(const std::string& targetFolder, const std::string& rootFolder,
                               const std::vector<std::string>& mountBases) {
    struct stat root {};
    struct stat target {};
    if (stat(rootFolder.c_str(), &root) != 0) return "";
    const std::string real = NearestExisting(targetFolder, target);
    if (real.empty() || target.st_dev != root.st_dev) return "";
    for (const std::string& base : mountBases) {
        // The added slash lets a resolved folder that is the mount base itself match: "/media"
        // becomes "/media/", which lies below "/media".
        if (LiesBelow(targetFolder, base) || LiesBelow(real + "/", base)) return base;
    }
    return "";
}

std::string UnmountedDriveText(const std::string& targetFolder, const std::string& mountBase) {
    return "The target folder " + targetFolder + " lies on the system disk, below " + mountBase +
           ", where removable drives are mounted: its drive is probably not connected or not "
           "mounted.";
}

}  // namespace tarnwell
