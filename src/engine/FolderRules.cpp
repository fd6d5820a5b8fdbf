/*
 * Decides whether a chosen folder is a recycle bin or trash folder, and how a source folder stands
 * to a target folder. NestingOf compares device and inode: first along the real ".." parents of
 * the inner folder, then, when that finds them apart, along the same place seen through other
 * mounts listed in /proc/self/mountinfo. It falls back to comparing path text when either folder
 * cannot be statted. CheckRunFolders applies the tests in a fixed order: full paths first, then
 * recycle bins on resolved paths, then nesting. The Refusal functions compare path text only.
 */
#include "engine/FolderRules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/WalkFilters.h"
#include "folders/PathText.h"
#include "platform/Descriptor.h"
#include "platform/WholeFile.h"
#include "setup/ProgramText.h"
#include "util/DiskSpace.h"
#include "util/MountInfo.h"

namespace tarnwell {
namespace {

constexpr std::array<std::string_view, 3> kWindowsBinNames = {"RECYCLED", "RECYCLER",
                                                              "$RECYCLE.BIN"};

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix compares unequal
    // instead of throwing.
    return text.substr(0, prefix.size()) == prefix;
}

std::string WithTrailingSlash(std::string_view path) {
    std::string text(path);
    EnsureTrailingBackslash(text);
    return text;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsBinBelowMountPoint(std::string_view path, std::string_view mountPoint) {
    const std::string root = WithTrailingSlash(mountPoint);
    // Example: path "/media/usb/RECYCLER/x/" with mount "/media/usb" gives root "/media/usb/",
    // below "RECYCLER/x/" and firstLevel "RECYCLER". With no further "/", find returns npos and
    // firstLevel is all of below.
    if (!StartsWith(path, root)) return false;
    const std::string_view below = path.substr(root.size());
    const std::string_view firstLevel = below.substr(0, below.find('/'));
    if (IsRecycleBinName(firstLevel)) return true;
    // The Windows names are also tested as a prefix of the first level, as
    // Windows did: RECYCLERS is refused along with RECYCLER.
    for (const std::string_view name : kWindowsBinNames)
        if (UpperAscii(below.substr(0, name.size())) == name) return true;
    return false;
}

// The path with its links resolved; unchanged when it cannot be resolved.
std::string Resolved(const std::string& path) {
    std::string resolved = path;
    // realpath with a null buffer allocates its result, which must be released with free. On
    // failure the path is kept as given.
    if (char* real = realpath(path.c_str(), nullptr)) {
        resolved = real;
        std::free(real);
    }
    return resolved;
}

// The user's trash with its links resolved, as chosen folders are.
std::string ResolvedUserTrash() {
    const std::string trash = UserTrashFolder();
    // An empty trash path stays empty, so IsRecycleBinPath skips the trash test.
    return trash.empty() ? trash : WithTrailingSlash(Resolved(trash));
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Compares the folders by their path text, for folders that cannot be opened.
FolderNesting NestingByText(const std::string& inner, const std::string& outer) {
    const std::string innerText = WithTrailingSlash(inner);
    const std::string outerText = WithTrailingSlash(outer);
    // Both texts end in "/", so "/a/bc/" is not taken as inside "/a/b/".
    if (innerText == outerText) return FolderNesting::Same;
    return StartsWith(innerText, outerText) ? FolderNesting::Inside : FolderNesting::Apart;
}

bool IsFullPath(const std::string& path) {
    // An empty path passes here; CheckRunFolders deals with empty folders separately.
    return path.empty() || path.front() == '/';
}

// Whether `path` is `folder` or lies below it (both absolute, no "/" at the end
// but for the root).
bool IsAtOrBelow(std::string_view path, std::string_view folder) {
    if (folder == "/") return true;
    // Example: with folder "/a/b", the path "/a/b/c" matches but "/a/bc" does not.
    return StartsWith(path, folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string_view WithoutRoot(std::string_view path) {
    // The root becomes empty, so joining it with a path that begins with "/" does not double the
    // slash.
    return path == "/" ? std::string_view() : path;
}

// The same place as `realPath` seen through other mounts, when it lies below a
// bind mount of a folder deep in a file system: the ".." of a mount's top
// folder leads to where it is mounted, not to the folder above it in its file
// system, which another mount may show.
std::vector<std::string> PathsThroughOtherMounts(const std::string& realPath) {
    std::string text;
    // When mountinfo cannot be read there are no extra paths, and the answer of the parent walk
    // stands.
    if (ReadWholeFile("/proc/self/mountinfo", text) != 0) return {};
    const std::vector<MountEntry> entries = ParseMountInfo(text);
    std::vector<std::string> paths;
    for (const MountEntry& bind : entries) {
        // A mount of its file system's root shows the same paths as that file system, so only bind
        // mounts of deeper folders are used. Example: root "/data/x" mounted at "/mnt/x", with
        // realPath "/mnt/x/y", gives inFileSystem "/data/x/y".
        if (bind.root == "/" || !IsAtOrBelow(realPath, bind.mountPoint)) continue;
        const std::string inFileSystem =
            bind.root + realPath.substr(WithoutRoot(bind.mountPoint).size());
        for (const MountEntry& whole : entries) {
            if (&whole == &bind || whole.device != bind.device ||
                !IsAtOrBelow(inFileSystem, whole.root))
                continue;
            // Continuing the example: a mount of the same device with root "/" at "/srv" yields
            // "/srv/data/x/y".
            paths.push_back(std::string(WithoutRoot(whole.mountPoint)) +
                            inFileSystem.substr(WithoutRoot(whole.root).size()));
        }
    }
    return paths;
}

// NestingOf along the real parents of `inner` alone.
FolderNesting NestingByParents(const std::string& inner, const struct stat& outerStatus) {
    // An O_PATH descriptor is enough for fstat and for use as the base of openat(".."), so no read
    // permission on the folder is needed.
    Descriptor folder(open(inner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (folder.Get() < 0 || fstat(folder.Get(), &status) != 0) return FolderNesting::Apart;
    if (SameFile(status, outerStatus)) return FolderNesting::Same;
    // Up through the real parents ("..") until the root, which is its own parent.
    for (;;) {
        folder.Reset(openat(folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat parentStatus {};
        if (folder.Get() < 0 || fstat(folder.Get(), &parentStatus) != 0)
            return FolderNesting::Apart;
        if (SameFile(parentStatus, outerStatus)) return FolderNesting::Inside;
        // At the root, ".." is the folder itself, so a parent equal to its child ends the climb.
        if (SameFile(parentStatus, status)) return FolderNesting::Apart;
        status = parentStatus;
    }
}

}  // namespace

FolderNesting NestingOf(const std::string& inner, const std::string& outer) {
    struct stat outerStatus {};
    struct stat innerStatus {};
    // If either folder cannot be statted, only the path text is compared.
    if (stat(outer.c_str(), &outerStatus) != 0 || stat(inner.c_str(), &innerStatus) != 0)
        return NestingByText(inner, outer);
    const FolderNesting nesting = NestingByParents(inner, outerStatus);
    if (nesting != FolderNesting::Apart) return nesting;
    // Any match found through another mount is reported as Inside.
    for (const std::string& path : PathsThroughOtherMounts(Resolved(inner))) {
        if (NestingByParents(path, outerStatus) != FolderNesting::Apart)
            return FolderNesting::Inside;
    }
    return FolderNesting::Apart;
}

FolderRuleBreak CheckRunFolders(const std::string& source, const std::string& target,
                                bool withTarget) {
    // Full-path checks come first, so a relative path never reaches realpath or the mount lookup.
    if (!IsFullPath(source)) return FolderRuleBreak::SourceNotFullPath;
    if (withTarget && !IsFullPath(target)) return FolderRuleBreak::TargetNotFullPath;
    if (!source.empty() && IsRecycleBin(Resolved(source))) return FolderRuleBreak::RecycleBin;
    // With no target to test, the source's checks alone decide.
    if (!withTarget || target.empty()) return FolderRuleBreak::None;
    if (IsRecycleBin(Resolved(target))) return FolderRuleBreak::RecycleBin;
    if (source.empty()) return FolderRuleBreak::None;
    // The source is tested as the inner folder, so a target inside the source passes.
    switch (NestingOf(source, target)) {
        case FolderNesting::Same:
            return FolderRuleBreak::SameFolder;
        case FolderNesting::Inside:
            return FolderRuleBreak::SourceInsideTarget;
        case FolderNesting::Apart:
            break;
    }
    return FolderRuleBreak::None;
}

std::string FolderRuleText(FolderRuleBreak broken, const std::string& source,
                           const std::string& target) {
    switch (broken) {
        case FolderRuleBreak::None:
            break;
        case FolderRuleBreak::SourceNotFullPath:
            return "The source folder " + source + " is not a full path (one beginning with /).";
        case FolderRuleBreak::TargetNotFullPath:
            return "The target folder " + target + " is not a full path (one beginning with /).";
        case FolderRuleBreak::RecycleBin:
            return "A recycle bin cannot be a backup source or target.";
        case FolderRuleBreak::SameFolder:
            return GetText(24);
        case FolderRuleBreak::SourceInsideTarget:
            // Here the message names the source folder before the text for this case.
            return source + "\n\n" + GetText(25);
    }
    return "";
}

bool IsRecycleBinPath(std::string_view path, std::string_view mountPoint,
                      std::string_view userTrash) {
    const std::string folder = WithTrailingSlash(path);
    // The trash test is a prefix test on slash-ended text, so it matches the trash folder itself
    // and everything below it.
    if (!mountPoint.empty() && IsBinBelowMountPoint(folder, mountPoint)) return true;
    return !userTrash.empty() && StartsWith(folder, WithTrailingSlash(userTrash));
}

bool IsRecycleBin(const std::string& path) {
    return IsRecycleBinPath(path, MountPointOf(path), ResolvedUserTrash());
}

int SourceFolderRefusal(std::string_view path, std::string_view target) {
    if (target.empty()) return 0;
    if (path == target) return 24;
    // Example: target "/a/" and path "/a/b/" gives 25. This relies on both paths ending in "/".
    if (StartsWith(path, target)) return 25;
    return 0;
}

int TargetFolderRefusal(std::string_view path, std::string_view source) {
    if (source.empty()) return 0;
    if (path == source) return 27;
    // The prefix test is reversed here: a source that begins with the candidate path lies inside
    // it.
    if (StartsWith(source, path)) return 28;
    return 0;
}

}  // namespace tarnwell
