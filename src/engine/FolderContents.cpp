#include "engine/FolderContents.h"

#include <algorithm>
#include <limits>

#include "platform/FileFolderListing.h"
#include "platform/FileSystems.h"

namespace tarnwell {

FolderContents ReadFolder(FolderListing& listing, dev_t& device, bool deviceKnown) {
    FolderContents contents;
    const dev_t folderDevice = listing.Device();
    if (!deviceKnown || folderDevice != device) {
        if (IsVirtualFileSystem(listing.Descriptor())) {
            contents.virtualFs = true;
            return contents;
        }
    }
    device = folderDevice;
    FolderEntry entry;
    while (listing.Next(entry)) {
        if (entry.kind == FileKind::Regular || entry.kind == FileKind::Symlink) {
            contents.files.Add(entry.name);
        } else if (entry.kind == FileKind::Folder) {
            contents.subfolders.Add(entry.name);
        }
    }
    contents.error = listing.Error();
    return contents;
}

std::int16_t Count16(std::size_t count) {
    return static_cast<std::int16_t>(
        std::min<std::size_t>(count, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace tarnwell
