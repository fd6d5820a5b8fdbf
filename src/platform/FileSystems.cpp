#include "platform/FileSystems.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tarnwell {
namespace {

// Kernel-made file systems. Not every magic number has a name in the headers.
constexpr unsigned long kConfigFsMagic = 0x62656570;
constexpr unsigned long kMqueueMagic = 0x19800202;
constexpr unsigned long kFuseControlMagic = 0x65735543;

constexpr std::array<unsigned long, 20> kVirtualMagics = {
    PROC_SUPER_MAGIC, SYSFS_MAGIC,      DEVPTS_SUPER_MAGIC,  CGROUP_SUPER_MAGIC,
    CGROUP2_SUPER_MAGIC, DEBUGFS_MAGIC, TRACEFS_MAGIC,       SECURITYFS_MAGIC,
    PSTOREFS_MAGIC,   BPF_FS_MAGIC,     EFIVARFS_MAGIC,      SELINUX_MAGIC,
    SMACK_MAGIC,      BINFMTFS_MAGIC,   NSFS_MAGIC,          USBDEVICE_SUPER_MAGIC,
    RDTGROUP_SUPER_MAGIC, kConfigFsMagic, kMqueueMagic,     kFuseControlMagic,
};

// The deepest part of the path that exists, with its links resolved.
std::string ResolveExistingPart(std::string path) {
    while (!path.empty()) {
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            std::string result = resolved;
            std::free(resolved);
            return result;
        }
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos) return "";
        if (path == "/") return "";
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    return "";
}

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

}  // namespace

bool IsVirtualFileSystem(int folderDescriptor) {
    struct statfs system {};
    if (fstatfs(folderDescriptor, &system) != 0) return false;
    const auto type = static_cast<unsigned long>(system.f_type);
    if (std::find(kVirtualMagics.begin(), kVirtualMagics.end(), type) != kVirtualMagics.end())
        return true;
    // devtmpfs carries the tmpfs magic number; only the mount table tells them apart.
    if (type != TMPFS_MAGIC) return false;
    struct stat status {};
    return fstat(folderDescriptor, &status) == 0 &&
           FileSystemTypeOfDevice(status.st_dev) == "devtmpfs";
}

std::string FileSystemTypeOfDevice(dev_t device) {
    std::ifstream mounts("/proc/self/mountinfo");
    const std::string wanted =
        std::to_string(major(device)) + ":" + std::to_string(minor(device));
    std::string line;
    while (std::getline(mounts, line)) {
        // id parent major:minor root mount-point options [optional...] - type source ...
        std::istringstream fields(line);
        std::string id, parent, numbers, field;
        if (!(fields >> id >> parent >> numbers) || numbers != wanted) continue;
        while (fields >> field && field != "-") {
        }
        if (fields >> field) return field;
    }
    return "";
}

std::string MountPointOf(const std::string& path) {
    std::string current = ResolveExistingPart(path);
    struct stat status {};
    if (current.empty() || stat(current.c_str(), &status) != 0) return "";
    const dev_t device = status.st_dev;
    while (current != "/") {
        const std::string parent = ParentOf(current);
        struct stat parentStatus {};
        if (stat(parent.c_str(), &parentStatus) != 0 || parentStatus.st_dev != device) break;
        current = parent;
    }
    return current;
}

int ReadFileSystemSpace(const std::string& path, FileSystemSpace& space) {
    struct statvfs system {};
    if (statvfs(path.c_str(), &system) != 0) return errno;
    space.blockSize = static_cast<std::int64_t>(system.f_bsize);
    space.bytesAvailable = static_cast<double>(system.f_bavail) * system.f_frsize;
    space.bytesTotal = static_cast<double>(system.f_blocks) * system.f_frsize;
    return 0;
}

}  // namespace tarnwell
