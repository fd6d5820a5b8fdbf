#pragma once
// A real file system for a test: a small image made in a temporary folder
// and mounted (loop ext4, XFS and btrfs; exFAT, NTFS and FAT through their
// FUSE drivers; tmpfs with size and inode limits). Unmounted and removed when
// the object goes away, also when the test failed.

#include <string>
#include <vector>

namespace tarnwell::test {

enum class FileSystemKind { Ext4, Xfs, Btrfs, Exfat, Ntfs, Fat32, Tmpfs };

// How test names and messages call the kind.
const char* KindName(FileSystemKind kind);

class MountedImage {
  public:
    // `timeZone`, when given, is the TZ the FUSE driver runs in (FAT keeps
    // local times, converted by its driver).
    explicit MountedImage(FileSystemKind kind, const std::string& timeZone = "");
    ~MountedImage();
    MountedImage(const MountedImage&) = delete;
    MountedImage& operator=(const MountedImage&) = delete;

    bool Mounted() const { return mounted_; }
    // Why it could not be mounted: the file system, the command and what it said.
    const std::string& Failure() const { return failure_; }
    // The mount point, ending in "/".
    std::string Path() const { return mountPoint_ + "/"; }

    void Unmount();
    // Mounts the same image again (the driver with `timeZone` when given).
    bool Remount(const std::string& timeZone = "");

  private:
    bool Run(const std::vector<std::string>& command, const std::string& timeZone = "");
    bool Mount(const std::string& timeZone);

    FileSystemKind kind_;
    std::string folder_;
    std::string image_;
    std::string mountPoint_;
    std::string loopDevice_;
    std::string failure_;
    bool mounted_ = false;
};

}  // namespace tarnwell::test
