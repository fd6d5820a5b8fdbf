/*
 * Finds out what a target folder's file system can store. Identify works out a family from the
 * fstatfs magic, the mount table's type and the mounted source's boot sector, and Assumed turns
 * that family into default answers. POSIX families stop there. Every other family, unknown ones
 * included, is probed when the folder can be written: a Probe makes uniquely named entries,
 * ProbeMetadata and ProbeNames replace assumed answers with what they observe, and the Probe's
 * destructor removes what it made. TargetCapabilityCache keeps one result per device.
 */
#include "platform/TargetCapabilities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/FileSystems.h"
#include "platform/FolderHandle.h"

namespace tarnwell {
namespace {

// fstatfs(2) magic numbers of the file systems told apart here.
constexpr unsigned long kMsdosMagic = 0x4d44;
constexpr unsigned long kExfatMagic = 0x2011BAB0;
constexpr unsigned long kNtfsMagic = 0x5346544e;
constexpr unsigned long kNtfs3Magic = 0x7366746e;
constexpr unsigned long kExt4Magic = 0xEF53;
constexpr unsigned long kXfsMagic = 0x58465342;
constexpr unsigned long kBtrfsMagic = 0x9123683E;
constexpr unsigned long kTmpfsMagic = 0x01021994;

enum class Family { Posix, Fat, Exfat, Ntfs, Unknown };

struct Identity {
    Family family = Family::Unknown;
    std::string name;
};

// The family named by a boot sector: what a FUSE mount's type does not say.
Identity IdentifyBootSector(const std::string& source) {
    // Only an absolute path can be a device or image file, so a source such as "tmpfs" yields the
    // unknown identity.
    if (source.empty() || source.front() != '/') return {};
    const int descriptor = open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) return {};
    struct stat status {};
    char sector[512] = {};
    // Only a block device or a regular file (a disk image) with a full 512-byte first sector is
    // examined; a short read counts as unreadable.
    const bool readable = fstat(descriptor, &status) == 0 &&
                          (S_ISBLK(status.st_mode) || S_ISREG(status.st_mode)) &&
                          pread(descriptor, sector, sizeof sector, 0) == sizeof sector;
    close(descriptor);
    if (!readable) return {};
    const std::string_view bytes(sector, sizeof sector);
    // The system-name field at offset 3 names exFAT and NTFS, and the type fields at offsets 82
    // and 54 name FAT32, FAT16 or FAT12, which the mount type alone reports only as "FAT".
    if (bytes.substr(3, 8) == "EXFAT   ") return {Family::Exfat, "exFAT"};
    if (bytes.substr(3, 8) == "NTFS    ") return {Family::Ntfs, "NTFS"};
    if (bytes.substr(82, 8) == "FAT32   ") return {Family::Fat, "FAT32"};
    if (bytes.substr(54, 5) == "FAT16" || bytes.substr(54, 5) == "FAT12")
        return {Family::Fat, std::string(bytes.substr(54, 5))};
    return {};
}

Identity IdentifyByMountType(const std::string& type) {
    if (type == "vfat" || type == "msdos" || type == "fuse.fusefat" || type == "fuse.vfat")
        return {Family::Fat, "FAT"};
    if (type == "exfat" || type == "fuse.exfat" || type == "fuse.exfat-fuse")
        return {Family::Exfat, "exFAT"};
    if (type == "ntfs" || type == "ntfs3" || type == "fuse.ntfs-3g" || type == "fuse.ntfs")
        return {Family::Ntfs, "NTFS"};
    return {};
}

// A recognised POSIX magic decides at once, and ext4's keeps the mount table's type as its name
// when one is found. Otherwise the mount type gives a first guess and a FAT, exFAT or NTFS magic
// overrides it. A boot sector then refines the result if it names the same family, or any family
// when none was known.
Identity Identify(int folder, dev_t device) {
    struct statfs system {};
    const bool known = fstatfs(folder, &system) == 0;
    const unsigned long magic = known ? static_cast<unsigned long>(system.f_type) : 0;
    std::string source;
    const std::string type = FileSystemTypeOfDevice(device, &source);
    // A btrfs subvolume's device is not the one in the mount table: the magic names it.
    switch (magic) {
        case kExt4Magic:
            return {Family::Posix, type.empty() ? "ext4" : type};
        case kXfsMagic:
            return {Family::Posix, "xfs"};
        case kBtrfsMagic:
            return {Family::Posix, "btrfs"};
        case kTmpfsMagic:
            return {Family::Posix, "tmpfs"};
        default:
            break;
    }
    Identity identity = IdentifyByMountType(type);
    if (magic == kMsdosMagic) identity = {Family::Fat, "FAT"};
    if (magic == kExfatMagic) identity = {Family::Exfat, "exFAT"};
    if (magic == kNtfsMagic || magic == kNtfs3Magic) identity = {Family::Ntfs, "NTFS"};
    // The boot sector names FAT32 and tells what a bare "fuse" or "fuseblk" is.
    if (identity.family != Family::Posix) {
        const Identity fromDisk = IdentifyBootSector(source);
        // A boot sector that contradicts a family already known is ignored, while a "fuseblk"
        // mount with no family takes whatever the sector names.
        if (fromDisk.family != Family::Unknown &&
            (identity.family == Family::Unknown || identity.family == fromDisk.family))
            identity = fromDisk;
    }
    if (identity.name.empty()) identity.name = type.empty() ? "unknown" : type;
    return identity;
}

// Names the probe makes: unique to this process and call, made with O_EXCL,
// and removed again by the same names.
class Probe {
  public:
    explicit Probe(int folder) : folder_(folder) {
        // The process id and an atomic per-process counter make every Probe's names distinct, e.g.
        // ".tarnwell-probe-4711-3-" for the third probe in process 4711.
        static std::atomic<unsigned> counter{0};
        base_ =
            ".tarnwell-probe-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-";
    }
    ~Probe() {
        // Only names this probe itself created are unlinked; unlinkat with flags 0 removes a
        // symbolic link, not its target.
        for (const std::string& name : made_) unlinkat(folder_, name.c_str(), 0);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // Creates the file base + suffix; its descriptor, or -1 with errno.
    int Create(const std::string& suffix) {
        const std::string name = base_ + suffix;
        // O_EXCL fails on an existing name, including one the file system folds onto a name
        // already made; ProbeNames relies on this to detect case folding.
        const int descriptor =
            openat(folder_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) made_.push_back(name);
        return descriptor;
    }
    // Whether a file base + suffix can be made (it is removed at the end).
    bool CanCreate(const std::string& suffix) {
        const int descriptor = Create(suffix);
        if (descriptor < 0) return false;
        close(descriptor);
        return true;
    }
    bool Exists(const std::string& suffix) const {
        struct stat status {};
        return fstatat(folder_, (base_ + suffix).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    }
    bool MakeLink(const std::string& suffix) {
        const std::string name = base_ + suffix;
        if (symlinkat("probe", folder_, name.c_str()) != 0) return false;
        made_.push_back(name);
        return true;
    }
    int Folder() const { return folder_; }

  private:
    int folder_;
    std::string base_;
    std::vector<std::string> made_;
};

// A name ending in `tail` is kept as it is, not cut to the name without it.
bool KeepsTrailing(Probe& probe, const std::string& stem, char tail) {
    // The probe never creates the stem itself, so finding it after creating "dot." means the
    // trailing character was dropped. A name that cannot be created also counts as not kept.
    if (!probe.CanCreate(stem + tail)) return false;
    return !probe.Exists(stem);
}

// Example: 123456789 ns read back as 123456700 ns makes the loop try steps 1 and 10 before 100
// matches (123456789 / 100 * 100). A read-back of 0 ns means whole seconds: the odd second
// surviving means 1 s steps, rounding to an even second means 2 s. Failing calls give 1.
long TimeResolution(int descriptor) {
    // An odd second and nine digits of nanoseconds: what comes back shows the step.
    constexpr long kNanoseconds = 123456789;
    const timespec times[2] = {{1000000001, kNanoseconds}, {1000000001, kNanoseconds}};
    struct stat status {};
    if (futimens(descriptor, times) != 0 || fstat(descriptor, &status) != 0) return 1;
    const long kept = status.st_mtim.tv_nsec;
    if (kept != 0) {
        long step = 1;
        while (step < 1000000000 && kNanoseconds / step * step != kept) step *= 10;
        return step;
    }
    return status.st_mtim.tv_sec % 2 == 1 ? 1000000000 : 2000000000;
}

void ProbeMetadata(Probe& probe, TargetCapabilities& can) {
    // If this file cannot be made, every metadata answer keeps its assumed value.
    const int descriptor = probe.Create("mode");
    if (descriptor < 0) return;
    struct stat status {};
    // An unusual mode, so that a fixed mode of the file system cannot match by chance.
    can.keepsModes = fchmod(descriptor, 0604) == 0 && fstat(descriptor, &status) == 0 &&
                     (status.st_mode & 07777) == 0604;
    // Only root can give a file away, so for other users keepsOwners keeps its assumed value and
    // ownersAsked shows it was not tested.
    can.ownersAsked = geteuid() == 0;
    if (can.ownersAsked && fstat(descriptor, &status) == 0) {
        const uid_t otherUser = status.st_uid + 1;
        const gid_t otherGroup = status.st_gid + 1;
        can.keepsOwners = fchown(descriptor, otherUser, otherGroup) == 0 &&
                          fstat(descriptor, &status) == 0 && status.st_uid == otherUser &&
                          status.st_gid == otherGroup;
    }
    can.timeResolution = TimeResolution(descriptor);
    // copy_file_range needs a byte to copy; if the write fails, kernelCopy keeps its assumed
    // value.
    if (write(descriptor, "p", 1) == 1) {
        const int copy = probe.Create("copy");
        loff_t from = 0;
        can.kernelCopy = copy >= 0 && copy_file_range(descriptor, &from, copy, nullptr, 1, 0) == 1;
        if (copy >= 0) close(copy);
    }
    close(descriptor);
}

void ProbeNames(Probe& probe, TargetCapabilities& can) {
    can.storesLinks = probe.MakeLink("link");
    if (probe.CanCreate("case")) {
        const int other = probe.Create("CASE");
        // "CASE" fails with EEXIST where "case" already holds the folded name, so a failed create
        // reads as case-insensitive.
        can.caseSensitive = other >= 0;
        if (other >= 0) close(other);
    }
    // The assumed list is replaced by observation: each character is tried inside the name "c"
    // plus the character.
    can.forbiddenCharacters.clear();
    for (const char character : std::string_view("\\:*?\"<>|")) {
        if (!probe.CanCreate(std::string("c") + character)) can.forbiddenCharacters += character;
    }
    can.storesTrailingDot = KeepsTrailing(probe, "dot", '.');
    can.storesTrailingSpace = KeepsTrailing(probe, "space", ' ');
    can.storesNonUtf8Names = probe.CanCreate("\xff\xfe");
    const int unnamed = openat(probe.Folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    can.unnamedTemporaries = unnamed >= 0;
    if (unnamed >= 0) close(unnamed);
}

// What a file system of the family stores when it cannot be probed.
TargetCapabilities Assumed(Family family) {
    // POSIX and unknown families keep the struct defaults, which claim everything is stored. NTFS
    // stores links and case but gets 100 ns times; exFAT gets 10 ms, and FAT gets 2 s and the 4
    // GiB limit.
    TargetCapabilities can;
    if (family == Family::Posix || family == Family::Unknown) return can;
    can.keepsModes = false;
    can.keepsOwners = false;
    can.storesLinks = family == Family::Ntfs;
    can.caseSensitive = family == Family::Ntfs;
    if (family != Family::Ntfs) {
        can.forbiddenCharacters = "\\:*?\"<>|";
        can.storesNonUtf8Names = false;
    }
    can.below4GiB = family == Family::Fat;
    can.timeResolution = family == Family::Fat     ? 2000000000
                         : family == Family::Exfat ? 10000000
                                                   : 100;
    can.unnamedTemporaries = false;
    return can;
}

}  // namespace

TargetCapabilities FindTargetCapabilities(int folder) {
    struct stat status {};
    const dev_t device = fstat(folder, &status) == 0 ? status.st_dev : 0;
    const Identity identity = Identify(folder, device);
    TargetCapabilities can = Assumed(identity.family);
    can.typeName = identity.name;
    if (identity.family == Family::Posix) return can;
    Probe probe(folder);
    const int first = probe.Create("write");
    if (first < 0) return can;  // not writable here: the type's answers stand
    close(first);
    can.probed = true;
    ProbeMetadata(probe, can);
    ProbeNames(probe, can);
    return can;
}

// Searches linearly by device and probes only on a miss; references returned stay valid until
// Clear.
const TargetCapabilities& TargetCapabilityCache::For(FolderHandle& folder) {
    const dev_t device = folder.Device();
    for (const auto& [known, capabilities] : known_) {
        if (known == device) return capabilities;
    }
    known_.emplace_back(device, FindTargetCapabilities(folder.Descriptor()));
    return known_.back().second;
}

}  // namespace tarnwell
