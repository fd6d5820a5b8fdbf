#include "engine/FileAttributes.h"

#include "platform/FileCalls.h"
#include "platform/FileStatus.h"

namespace tarnwell {

bool HasSystemAttribute(const std::string&) {
    return false;
}

bool SetSystemAttribute(const std::string&) {
    return true;
}

bool IsReadOnly(const std::string& path) {
    const FileInfo info = ReadFileInfo(path);
    return info.exists && info.kind != FileKind::Symlink && !(info.mode & S_IWUSR);
}

bool ClearReadOnly(const std::string& path) {
    if (!IsReadOnly(path)) return true;
    return SetOwnerWritable(path, true) == 0 || !IsReadOnly(path);
}

bool ClearReadOnlyAndHidden(const std::string& path) {
    return ClearReadOnly(path);
}

}  // namespace tarnwell
