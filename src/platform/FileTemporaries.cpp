#include "platform/FileTemporaries.h"

#include <fcntl.h>
#include <unistd.h>

#include <random>

#include "platform/FileCopyAtomic.h"
#include "platform/FileFaults.h"
#include "platform/FileFolderListing.h"

namespace tarnwell {

TargetSpot::TargetSpot(const std::string& target) {
    const std::size_t slash = target.find_last_of('/');
    folderPath_ = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    name_ = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name_.empty()) {
        error_ = EISDIR;
        return;
    }
    folder_ = open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) error_ = errno;
}

TargetSpot::~TargetSpot() {
    if (folder_ >= 0) close(folder_);
}

std::string NewTemporaryName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = kTemporaryPrefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(generator)];
    return name;
}

int MoveTemporaryIn(const TargetSpot& spot, const std::string& temporary, bool replace) {
    int error = InjectedFileError(FileCall::LinkIn, spot.FolderPath() + "/" + spot.Name());
    if (error == 0 && replace) {
        if (renameat(spot.Folder(), temporary.c_str(), spot.Folder(), spot.Name().c_str()) == 0)
            return 0;
        error = errno;
    } else if (error == 0 && linkat(spot.Folder(), temporary.c_str(), spot.Folder(),
                                    spot.Name().c_str(), 0) != 0) {
        error = errno;
    }
    DiscardTemporary(spot, temporary);
    return error;
}

void DiscardTemporary(const TargetSpot& spot, const std::string& temporary) {
    unlinkat(spot.Folder(), temporary.c_str(), 0);
}

int RemoveStaleTemporaries(const std::string& folder) {
    FolderListing listing;
    if (listing.Open(folder) != 0) return -1;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    int removed = 0;
    FolderEntry entry;
    while (listing.Next(entry)) {
        if (entry.kind == FileKind::Folder || entry.name.rfind(kTemporaryPrefix, 0) != 0) continue;
        if (unlink((base + entry.name).c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace tarnwell
