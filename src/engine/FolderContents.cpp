/*
 * Reads one folder's entries into file and subfolder name lists in a single pass. Device numbers
 * decide whether the file system is asked if it is virtual. Per-folder counts are clamped to 16
 * bits.
 */
#include "engine/FolderContents.h"

#include <algorithm>
#include <limits>

#include "platform/FileFolderListing.h"
#include "platform/FileSystems.h"
#include "platform/FolderHandle.h"

namespace tarnwell {

FolderContents ReadFolder(FolderHandle& folder, const std::string& path,
                          const FolderHandle* parent) {
    const int descriptor = folder.Descriptor();
    // mayBeVirtual is true at a root, where there is no parent, or when the folder's device
    // differs from its parent's.
    return ReadFolderAt(descriptor, path, !parent || parent->Device() != folder.Device());
}

FolderContents ReadFolderAt(int descriptor, const std::string& path, bool mayBeVirtual) {
    FolderContents contents;
    // A virtual file system yields empty lists with virtualFs set and error left at 0.
    if (mayBeVirtual && IsVirtualFileSystem(descriptor)) {
        contents.virtualFs = true;
        return contents;
    }
    FolderListing listing;
    listing.Read(descriptor, path);
    FolderEntry entry;
    while (listing.Next(entry)) {
        if (entry.kind == FileKind::Regular || entry.kind == FileKind::Symlink) {
            contents.files.Add(entry.name);
        } else if (entry.kind == FileKind::Folder) {
            contents.subfolders.Add(entry.name);
        }
    }
    // Taken after the loop, so the names read before a failure are kept alongside the errno.
    contents.error = listing.Error();
    return contents;
}

std::int16_t Count16(std::size_t count) {
    return static_cast<std::int16_t>(
        std::min<std::size_t>(count, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace tarnwell
