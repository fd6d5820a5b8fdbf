/*
 * Answers questions about the mounted file system under a folder or path. IsVirtualFileSystem
 * compares the fstatfs type with a fixed table of kernel file-system magic numbers. For the tmpfs
 * number alone, it asks FileSystemTypeOfDevice, which scans /proc/self/mountinfo for the folder's
 * major:minor device. ReadFileSystemSpace wraps statvfs.
 */
#include "platform/FileSystems.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace tarnwell {
namespace {

// Kernel-made file systems. Not every magic number has a name in the headers.
constexpr unsigned long kConfigFsMagic = 0x62656570;
constexpr unsigned long kMqueueMagic = 0x19800202;
constexpr unsigned long kFuseControlMagic = 0x65735543;

constexpr std::array<unsigned long, 20> kVirtualMagics = {
    PROC_SUPER_MAGIC,     SYSFS_MAGIC,    DEVPTS_SUPER_MAGIC, CGROUP_SUPER_MAGIC,
    CGROUP2_SUPER_MAGIC,  DEBUGFS_MAGIC,  TRACEFS_MAGIC,      SECURITYFS_MAGIC,
    PSTOREFS_MAGIC,       BPF_FS_MAGIC,   EFIVARFS_MAGIC,     SELINUX_MAGIC,
    SMACK_MAGIC,          BINFMTFS_MAGIC, NSFS_MAGIC,         USBDEVICE_SUPER_MAGIC,
    RDTGROUP_SUPER_MAGIC, kConfigFsMagic, kMqueueMagic,       kFuseControlMagic,
};

}  // namespace

bool IsVirtualFileSystem(int folderDescriptor) {
    struct statfs system {};
    // A folder whose file system cannot be read counts as not virtual.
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

std::string FileSystemTypeOfDevice(dev_t device, std::string* source) {
    std::ifstream mounts("/proc/self/mountinfo");
    // The third field of mountinfo reads major:minor, such as "8:1", so the device is spelled the
    // same way for an exact string match.
    const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
    std::string line;
    while (std::getline(mounts, line)) {
        // id parent major:minor root mount-point options [optional...] - type source ...
        std::istringstream fields(line);
        std::string id, parent, numbers, field;
        if (!(fields >> id >> parent >> numbers) || numbers != wanted) continue;
        // The optional fields vary in number, so all fields up to the lone "-" are skipped; the
        // type follows it, then the source.
        while (fields >> field && field != "-") {
        }
        if (!(fields >> field)) continue;
        if (source) fields >> *source;
        return field;
    }
    // Empty when no line named the device or mountinfo could not be read; otherwise the first
    // matching line decides.
    return "";
}

int ReadFileSystemSpace(const std::string& path, FileSystemSpace& space) {
    struct statvfs system {};
    if (statvfs(path.c_str(), &system) != 0) return errno;
    space.blockSize = static_cast<std::int64_t>(system.f_bsize);
    // f_bavail counts units of f_frsize, not f_bsize; 1000 units of 4096 bytes give 4096000 bytes,
    // formed in a double.
    space.bytesAvailable = static_cast<double>(system.f_bavail) * system.f_frsize;
    return 0;
}

}  // namespace tarnwell
