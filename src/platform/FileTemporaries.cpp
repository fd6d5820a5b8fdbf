/*
 * Places a finished copy under its target's name from a temporary created in the target's open
 * folder. TargetSpot splits the target path into folder and name, and either opens the folder or
 * borrows a descriptor the caller holds. CreateUnderNewName tries names from NewTemporaryName.
 * MoveTemporaryIn then renames or links the temporary onto the name through that same descriptor
 * and unlinks whatever is left. RemoveStaleTemporariesIn clears leftover temporaries out of a
 * folder by their prefix.
 */
#include "platform/FileTemporaries.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "platform/FileCopyAtomic.h"
#include "platform/FileFaults.h"
#include "platform/FileFolderListing.h"
#include "platform/FolderHandle.h"

namespace tarnwell {

TargetSpot::TargetSpot(const std::string& target) : target_(target) {
    const std::size_t slash = target.find_last_of('/');
    // name_ points into target's own buffer: for "a/b/c" it points at "c", and for "c" at the
    // whole string.
    name_ = target.c_str() + (slash == std::string::npos ? 0 : slash + 1);
    // A path ending in "/" has an empty name, so the folder is never opened and folder_ stays -1.
    if (*name_ == '\0') {
        error_ = EISDIR;
        return;
    }
    // When the last slash is the first character, as in "/c", the folder must be "/" and not the
    // empty string.
    const std::string folder =
        slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    folder_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) error_ = errno;
    owned_ = true;
}

TargetSpot::TargetSpot(int folder, const char* name, const std::string& target)
    : target_(target), name_(name), folder_(folder) {
    if (*name_ == '\0') error_ = EISDIR;
}

TargetSpot::~TargetSpot() {
    if (owned_ && folder_ >= 0) close(folder_);
}

std::string TargetSpot::FolderPath() const {
    const std::size_t nameLength = std::strlen(name_);
    // Cuts the name off the end: "a/b/c" gives "a/b/" and "/c" gives "/". A bare name leaves
    // nothing, hence "./".
    return nameLength == target_.size() ? "./" : target_.substr(0, target_.size() - nameLength);
}

std::string NewTemporaryName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    // sizeof counts the terminating NUL, so the highest index is sizeof - 2 = 61, which covers all
    // 62 letters and digits; six picks give 62^6 names.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = kTemporaryPrefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(generator)];
    return name;
}

int MoveTemporaryIn(const TargetSpot& spot, const std::string& temporary, bool replace) {
    int error = InjectedFileError(FileCall::LinkIn, spot.Path());
    if (error == 0 && replace) {
        if (renameat(spot.Folder(), temporary.c_str(), spot.Folder(), spot.Name()) == 0) return 0;
        error = errno;
    } else if (error == 0 &&
               linkat(spot.Folder(), temporary.c_str(), spot.Folder(), spot.Name(), 0) != 0) {
        error = errno;
    }
    // Reached after a link, a failed rename or an injected error. linkat fails with EEXIST on an
    // existing target, and in every case the temporary's own name is removed while a linked target
    // keeps the file.
    DiscardTemporary(spot, temporary);
    return error;
}

void DiscardTemporary(const TargetSpot& spot, const std::string& temporary) {
    unlinkat(spot.Folder(), temporary.c_str(), 0);
}

int RemoveStaleTemporaries(const std::string& folder) {
    FolderHandle handle;
    if (handle.Open(folder, true) != 0) return -1;
    const std::string path = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return RemoveStaleTemporariesIn(handle.Descriptor(), path, [](const char*) { return true; });
}

int RemoveStaleTemporariesIn(int folder, const std::string& path,
                             const std::function<bool(const char* name)>& isLeftover) {
    FolderListing listing;
    listing.Read(folder, path);
    int removed = 0;
    FolderEntry entry;
    while (listing.Next(entry)) {
        // Folders and other kinds are skipped. unlinkat with flag 0 removes a link itself, not
        // what it points to.
        if (entry.kind != FileKind::Regular && entry.kind != FileKind::Symlink) continue;
        if (entry.name.rfind(kTemporaryPrefix, 0) != 0 || !isLeftover(entry.name.c_str())) continue;
        if (FileFaultInstalled() && InjectedFileError(FileCall::Remove, path + entry.name) != 0)
            continue;
        if (unlinkat(folder, entry.name.c_str(), 0) == 0) ++removed;
    }
    // A listing error still yields the count when something was removed; -1 comes only from an
    // error with nothing removed.
    return listing.Error() == 0 || removed > 0 ? removed : -1;
}

}  // namespace tarnwell
