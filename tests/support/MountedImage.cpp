/*
 * Builds a real file system for a test: a sparse image in a fresh /tmp folder, formatted by the
 * kind's mkfs command and mounted at folder/mnt. Every external command goes through Run, which
 * sends its output to folder/log and, on failure, stores a message for Failure(). Mount picks a
 * loop mount, a FUSE driver or tmpfs by kind. Remount reuses the same image and loop device. The
 * destructor unmounts, detaches the loop device and removes the folder only if the unmount
 * succeeded.
 */
#include "support/MountedImage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// The process environment, copied by Run into each spawned command's environment.
extern char** environ;

namespace tarnwell::test {
namespace {

// The image size in megabytes and the mkfs command line for one kind; an empty command means no
// image is made.
struct ImageRecipe {
    long long megabytes;
    std::vector<std::string> make;  // "@" stands for the image
};

// Tmpfs needs no image, so its recipe is empty; the trailing return covers values outside the
// enum.
ImageRecipe RecipeOf(FileSystemKind kind) {
    switch (kind) {
        case FileSystemKind::Ext4:
            return {32, {"mkfs.ext4", "-q", "-F", "@"}};
        case FileSystemKind::Xfs:
            return {300, {"mkfs.xfs", "-q", "-f", "@"}};  // the smallest XFS there is
        case FileSystemKind::Btrfs:
            return {120, {"mkfs.btrfs", "-q", "-f", "@"}};
        case FileSystemKind::Exfat:
            return {32, {"mkfs.exfat", "@"}};
        case FileSystemKind::Ntfs:
            return {32, {"mkfs.ntfs", "-q", "-F", "-f", "@"}};
        case FileSystemKind::Fat32:
            return {40, {"mkfs.vfat", "-F", "32", "@"}};
        case FileSystemKind::Tmpfs:
            return {0, {}};
    }
    return {0, {}};
}

// Only an argument that is exactly "@" is replaced; others pass through unchanged.
std::string Replaced(const std::string& argument, const std::string& image) {
    return argument == "@" ? image : argument;
}

}  // namespace

const char* KindName(FileSystemKind kind) {
    switch (kind) {
        case FileSystemKind::Ext4:
            return "ext4";
        case FileSystemKind::Xfs:
            return "XFS";
        case FileSystemKind::Btrfs:
            return "btrfs";
        case FileSystemKind::Exfat:
            return "exFAT";
        case FileSystemKind::Ntfs:
            return "NTFS";
        case FileSystemKind::Fat32:
            return "FAT32";
        case FileSystemKind::Tmpfs:
            return "tmpfs";
    }
    return "?";
}

// folder_ is set before any Run, because Run writes its log inside it. If mkdtemp fails, folder_
// stays empty and nothing is made or mounted.
MountedImage::MountedImage(FileSystemKind kind, const std::string& timeZone) : kind_(kind) {
    char folder[] = "/tmp/tarnwell-image-XXXXXX";
    if (!mkdtemp(folder)) {
        failure_ = "no temporary folder";
        return;
    }
    folder_ = folder;
    image_ = folder_ + "/image";
    mountPoint_ = folder_ + "/mnt";
    std::filesystem::create_directory(mountPoint_);
    const ImageRecipe recipe = RecipeOf(kind);
    if (!recipe.make.empty()) {
        // Creates the empty file that resize_file then extends; 32 megabytes become 32 * 1024 *
        // 1024 = 33554432 bytes.
        std::ofstream{image_};
        // Sparse: the image costs only what the file system writes into it.
        std::filesystem::resize_file(image_,
                                     static_cast<std::uintmax_t>(recipe.megabytes) * 1024 * 1024);
        std::vector<std::string> make;
        for (const std::string& argument : recipe.make) make.push_back(Replaced(argument, image_));
        // A failed mkfs leaves Run's failure message in place and skips mounting.
        if (!Run(make)) return;
    }
    Mount(timeZone);
}

// The folder is removed only when the unmount worked, so remove_all never reaches into a file
// system that is still mounted.
MountedImage::~MountedImage() {
    Unmount();
    if (!loopDevice_.empty()) Run({"losetup", "-d", loopDevice_});
    if (!folder_.empty() && !mounted_) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

// The log is truncated on every call and stderr is duplicated onto stdout, so the log holds only
// the latest command's output, which Mount reads for the exFAT loop device. When a zone is given,
// any inherited TZ entries are dropped and replaced by that zone.
bool MountedImage::Run(const std::vector<std::string>& command, const std::string& timeZone) {
    // Output goes to a file: a FUSE driver keeps it open after it forks away.
    const std::string log = folder_ + "/log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (!timeZone.empty() && std::string(*entry).starts_with("TZ=")) continue;
        environment.emplace_back(*entry);
    }
    if (!timeZone.empty()) environment.push_back("TZ=" + timeZone);
    std::vector<char*> argv;
    std::vector<char*> envp;
    // The pointers point into command and environment, which stay alive until the spawn has
    // finished.
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Success needs a spawned child that was waited for and exited normally with status 0.
    const bool ok = spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0;
    if (!ok) {
        std::ifstream in(log);
        std::stringstream said;
        said << in.rdbuf();
        // A spawn failure is reported as a missing command; otherwise the message quotes the log.
        failure_ = std::string(KindName(kind_)) + " could not be mounted: " + command[0] +
                   (spawned != 0 ? " is not installed" : " said: " + said.str());
    }
    return ok;
}

bool MountedImage::Mount(const std::string& timeZone) {
    switch (kind_) {
        case FileSystemKind::Ext4:
        case FileSystemKind::Xfs:
        case FileSystemKind::Btrfs:
            mounted_ = Run({"mount", "-o", "loop", image_, mountPoint_});
            break;
        case FileSystemKind::Exfat:
            // The exFAT driver wants a block device.
            if (loopDevice_.empty()) {
                // losetup --show prints the device name, so the first log line is the device. The
                // loop device is set up once and reused on Remount.
                if (!Run({"losetup", "-f", "--show", image_})) return false;
                std::ifstream log(folder_ + "/log");
                std::getline(log, loopDevice_);
            }
            mounted_ = Run({"mount.exfat-fuse", loopDevice_, mountPoint_}, timeZone);
            break;
        case FileSystemKind::Ntfs:
            mounted_ = Run({"ntfs-3g", image_, mountPoint_}, timeZone);
            break;
        case FileSystemKind::Fat32:
            mounted_ = Run({"fusefat", "-o", "rw+", image_, mountPoint_}, timeZone);
            break;
        case FileSystemKind::Tmpfs:
            // The tmpfs is limited to 8 MiB and 400 inodes.
            mounted_ =
                Run({"mount", "-t", "tmpfs", "-o", "size=8m,nr_inodes=400", "tmpfs", mountPoint_});
            break;
    }
    return mounted_;
}

// A plain umount is tried first, then a lazy one; mounted_ stays true only if both fail.
void MountedImage::Unmount() {
    if (!mounted_) return;
    mounted_ = !Run({"umount", mountPoint_});
    if (mounted_) mounted_ = !Run({"umount", "-l", mountPoint_});
}

// The 0.3-second sleep applies only to the three FUSE kinds.
bool MountedImage::Remount(const std::string& timeZone) {
    Unmount();
    // A FUSE driver finishes writing its image after the unmount returns.
    if (kind_ == FileSystemKind::Exfat || kind_ == FileSystemKind::Ntfs ||
        kind_ == FileSystemKind::Fat32)
        usleep(300000);
    return Mount(timeZone);
}

}  // namespace tarnwell::test
