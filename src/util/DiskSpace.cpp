/*
 * Measures free space and finds mount points for paths that may not exist yet, by walking up to
 * the nearest existing folder. Free space comes from statvfs on that folder; the mount point comes
 * from stat's device number and the resolved real path, matched against the parsed kernel mount
 * table. SystemDiskSpace wraps the free-space function in the replaceable query object.
 */
#include "util/DiskSpace.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "util/MountInfo.h"

namespace tarnwell {
namespace {

// Calls `query` on the path, and on each parent in turn while the failure is
// that the path (or one of its folders) does not exist. The path that worked,
// or "" when none did.
template <typename Query>
std::string AtNearestExisting(const std::string& path, Query query) {
    if (path.empty()) return {};
    std::filesystem::path current(path);
    while (true) {
        if (query(current.c_str()) == 0) return current.string();
        // Only a missing path or a non-folder component moves the search upward; any other error,
        // such as denied permission, ends it. Example: a missing "/media/usb/new/a.txt" is retried
        // as "/media/usb/new", then "/media/usb".
        if (errno != ENOENT && errno != ENOTDIR) return {};
        std::filesystem::path parent = current.parent_path();
        // The root is its own parent and a relative path runs out at "", so the walk stops there.
        if (parent.empty() || parent == current) return {};
        current = std::move(parent);
    }
}

std::string RealPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

std::string ReadMountInfo() {
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

class SystemDiskSpaceQuery final : public DiskSpaceQuery {
  public:
    int GetDiskFreeSpace(const std::string& path, double& freeBytes, double& totalBytes) override {
        // Qualified, because an unqualified name here would find this member and recurse.
        return tarnwell::GetDiskFreeSpace(path, freeBytes, totalBytes);
    }
};

}  // namespace

int GetDiskFreeSpace(const std::string& path, double& freeBytes, double& totalBytes) {
    struct statvfs info {};
    const auto query = [&](const char* p) { return statvfs(p, &info); };
    // info holds the result of the last, successful statvfs call, since the lambda captures it by
    // reference.
    if (AtNearestExisting(path, query).empty()) return -1;
    // Some FUSE drivers (FAT's among them) give no sizes at all: unknown, not full.
    if (info.f_blocks == 0) return -1;
    freeBytes = static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
    totalBytes = static_cast<double>(info.f_blocks) * static_cast<double>(info.f_frsize);
    return 0;
}

std::string MountPointOf(const std::string& path) {
    struct stat info {};
    const std::string existing =
        AtNearestExisting(path, [&](const char* p) { return stat(p, &info); });
    if (existing.empty()) return {};
    // The resolved path has no links, so the prefix test against mount points compares like with
    // like.
    const std::string real = RealPath(existing);
    if (real.empty()) return {};
    return ChooseMountPoint(ParseMountInfo(ReadMountInfo()), real, info.st_dev);
}

bool IsMountPoint(const std::string& path) {
    struct stat info {};
    // Requiring the path itself to exist keeps MountPointOf from measuring a parent; comparing
    // real paths lets a link to a mount point count as one.
    if (path.empty() || stat(path.c_str(), &info) != 0) return false;
    const std::string mountPoint = MountPointOf(path);
    return !mountPoint.empty() && mountPoint == RealPath(path);
}

DiskSpaceQuery& SystemDiskSpace() {
    static SystemDiskSpaceQuery query;
    return query;
}

}  // namespace tarnwell
