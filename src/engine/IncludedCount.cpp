#include "engine/IncludedCount.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/FileStatus.h"
#include "platform/FileSystems.h"
#include "report/NumberFormat.h"
#include "report/SizeFormat.h"
#include "setup/FileExtensionCheck.h"
#include "setup/PathFilters.h"
#include "setup/Setup.h"
#include "util/DiskSpace.h"

namespace tarnwell {
namespace {

// One folder of the count and the folders above it, to refuse a bind mount
// of an ancestor inside itself. Only the folder being read holds a
// descriptor: however deep the tree, the count holds one at a time, and the
// walk keeps the process's descriptors to itself.
struct OpenFolder {
    const OpenFolder* parent = nullptr;
    int descriptor = -1;
    dev_t device = 0;
    ino_t inode = 0;

    bool RepeatsAnAncestor() const {
        for (const OpenFolder* above = parent; above; above = above->parent) {
            if (above->device == device && above->inode == inode) return true;
        }
        return false;
    }
};

// Opens a folder below the count's root by its whole path, refusing a link at
// every step where the kernel can (openat2), else at the last step. The root's
// own path has its links resolved beforehand, so none is left to refuse there.
int OpenFolderRefusingLinks(const std::string& path) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    open_how how{};
    how.flags = kFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long descriptor = syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (descriptor >= 0 || errno != ENOSYS) return static_cast<int>(descriptor);
    return open(path.c_str(), kFlags);
}

// The folder's path with every link in it resolved; "" when it cannot be.
std::string RealFolderPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real ? std::string(real.get()) : std::string();
}

struct Entries {
    std::vector<std::string> files;  // regular files and links
    std::vector<std::string> folders;
};

// The entries of the folder open as `stream`.
Entries ReadEntries(DIR* stream) {
    Entries entries;
    const int folder = dirfd(stream);
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat status {};
            if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISREG(status.st_mode)   ? DT_REG
                   : S_ISLNK(status.st_mode) ? DT_LNK
                   : S_ISDIR(status.st_mode) ? DT_DIR
                                             : DT_UNKNOWN;
        }
        if (type == DT_REG || type == DT_LNK) entries.files.push_back(name);
        if (type == DT_DIR) entries.folders.push_back(name);
    }
    return entries;
}

}  // namespace

IncludedCountRules IncludedCountRules::For(const Setup& setup,
                                           const std::vector<std::string>& excludedPaths) {
    IncludedCountRules rules;
    rules.sourceFolder = AddTrailingBackslash(setup.SourceFolder);
    rules.subfolders.targetFolder = AddTrailingBackslash(setup.TargetFolder);
    rules.subfolders.userTrash = UserTrashFolder();
    for (const std::string& name : setup.IncludedSubfolders)
        rules.subfolders.includedFolders.push_back(rules.sourceFolder + name);
    rules.deeperSubfolders = setup.IncludeSubfolders != 0;
    rules.sourceFilesExcluded = setup.ExcludeFilesInSourceFolder != 0;
    rules.fileExtension = setup.FileExtension;
    rules.excludedPaths = excludedPaths;
    return rules;
}

IncludedCountRules IncludedCountRules::ForDeletion(const Setup& setup) {
    IncludedCountRules rules;
    rules.sourceFolder = AddTrailingBackslash(setup.TargetFolder);
    rules.deeperSubfolders = true;
    rules.fileExtension = setup.FileExtension;
    rules.everyFolder = true;
    return rules;
}

// The walk of the count over one tree: files of walked folders count as
// included, those of folders the walk does not enter as left out.
struct IncludedCount::Tally {
    IncludedCount& count;
    const IncludedCountRules& rules;
    // The source folder's path with its links resolved, without a trailing "/".
    std::string realSource;

    bool Stopped() const { return count.stop_.load(std::memory_order_relaxed); }

    // Counts the folder open as `folder` at `path` (ending in "/") and below,
    // closing its descriptor once its own files are counted; returns the
    // files it counted.
    std::int64_t Folder(OpenFolder& folder, const std::string& path, bool walked, bool isSource) {
        DIR* stream = fdopendir(folder.descriptor);
        if (stream == nullptr) {
            close(folder.descriptor);
            return 0;
        }
        Entries entries;
        std::int64_t counted = 0;
        if (Identified(folder)) {
            entries = ReadEntries(stream);
            if (!(isSource && rules.sourceFilesExcluded)) {
                for (const std::string& name : entries.files) {
                    if (Stopped()) break;
                    counted += File(folder.descriptor, path + name, name, walked);
                }
            }
        }
        closedir(stream);
        folder.descriptor = -1;
        // The walk goes below an included subfolder only with its subfolders included.
        const bool subfoldersWalked = walked && (isSource || rules.deeperSubfolders);
        for (const std::string& name : entries.folders) {
            if (Stopped()) return counted;
            const std::string subPath = path + name + "/";
            if (!rules.everyFolder && IsLeftOut(subPath, name, path)) continue;
            const bool subWalked =
                rules.everyFolder ||
                (subfoldersWalked && IsIncludedFolder(subPath, rules.subfolders));
            const std::int64_t below = Subfolder(folder, subPath, subWalked);
            counted += below;
            // The topmost folder of a left-out tree that holds files.
            if (walked && !subWalked && below > 0)
                count.leftOutSubfolders_.fetch_add(1, std::memory_order_relaxed);
        }
        return counted;
    }

    // Whether the walk never enters the subfolder `subPath` named `name` of
    // the folder at `path`, whatever the setup includes, or the user excluded it.
    bool IsLeftOut(const std::string& subPath, const std::string& name,
                   const std::string& path) const {
        const bool parentIsMountPoint = IsRecycleBinName(name) && IsMountPoint(path);
        return IsNeverWalked(subPath, name, parentIsMountPoint, rules.subfolders) ||
               IsExcludedFilepath(subPath, rules.excludedPaths);
    }

    // Reads the folder's device and inode; false when it is not to be
    // counted: it repeats a folder above it, or a virtual file system begins there.
    static bool Identified(OpenFolder& folder) {
        struct stat status {};
        if (fstat(folder.descriptor, &status) != 0) return false;
        folder.device = status.st_dev;
        folder.inode = status.st_ino;
        if (folder.RepeatsAnAncestor()) return false;
        return (folder.parent && folder.parent->device == folder.device) ||
               !IsVirtualFileSystem(folder.descriptor);
    }

    // The subfolder is opened by its path below the resolved source folder,
    // no step of it through a link.
    std::int64_t Subfolder(OpenFolder& parent, const std::string& path, bool walked) {
        OpenFolder folder;
        folder.parent = &parent;
        const std::string below = path.substr(rules.sourceFolder.size());
        folder.descriptor =
            OpenFolderRefusingLinks(realSource + "/" + WithoutTrailingSlashes(below));
        if (folder.descriptor < 0) return 0;
        return Folder(folder, path, walked, false);
    }

    // 1 when the file passes the file filters (and is counted), else 0.
    std::int64_t File(int folder, const std::string& path, const std::string& name, bool walked) {
        if (IsExcludedFilepath(path, rules.excludedPaths) ||
            !FileExtensionMatches(name, rules.fileExtension, false))
            return 0;
        if (!walked) {
            count.leftOutFiles_.fetch_add(1, std::memory_order_relaxed);
            return 1;
        }
        struct stat status {};
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return 0;
        count.bytes_.fetch_add(static_cast<std::uint64_t>(status.st_size),
                               std::memory_order_relaxed);
        count.files_.fetch_add(1, std::memory_order_relaxed);
        return 1;
    }
};

void IncludedCount::Start(IncludedCountRules rules) {
    Stop();
    stop_ = false;
    complete_ = false;
    files_ = 0;
    bytes_ = 0;
    leftOutFiles_ = 0;
    leftOutSubfolders_ = 0;
    thread_ = std::thread([this, rules = std::move(rules)]() mutable { Count(std::move(rules)); });
}

void IncludedCount::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void IncludedCount::Count(IncludedCountRules rules) {
    const std::string realSource = RealFolderPath(rules.sourceFolder);
    OpenFolder root;
    root.descriptor = realSource.empty() ? -1
                                         : open(realSource.c_str(),
                                                O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (root.descriptor < 0) {
        complete_.store(true, std::memory_order_release);
        return;
    }
    Tally tally{*this, rules, realSource == "/" ? std::string() : realSource};
    tally.Folder(root, rules.sourceFolder, true, true);
    if (!stop_) complete_.store(true, std::memory_order_release);
}

IncludedCountFigures IncludedCount::Figures() const {
    IncludedCountFigures figures;
    figures.complete = complete_.load(std::memory_order_acquire);
    figures.files = files_.load(std::memory_order_relaxed);
    figures.bytes = static_cast<double>(bytes_.load(std::memory_order_relaxed));
    figures.leftOutFiles = leftOutFiles_.load(std::memory_order_relaxed);
    figures.leftOutSubfolders = leftOutSubfolders_.load(std::memory_order_relaxed);
    return figures;
}

std::string IncludedFilesLine(const IncludedCountFigures& figures) {
    if (!figures.complete) return "";
    return "This setup includes " + FormatNumber(static_cast<double>(figures.files), 0) +
           (figures.files == 1 ? " file (" : " files (") + FormatSize(figures.bytes, false) + ").";
}

std::string NotIncludedLine(const IncludedCountFigures& figures) {
    if (!figures.complete) return "";
    if (figures.leftOutFiles == 0) return "Not included: no files";
    return "Not included: " + FormatNumber(static_cast<double>(figures.leftOutFiles), 0) +
           (figures.leftOutFiles == 1 ? " file in " : " files in ") +
           FormatNumber(figures.leftOutSubfolders, 0) +
           (figures.leftOutSubfolders == 1 ? " subfolder" : " subfolders");
}

}  // namespace tarnwell
