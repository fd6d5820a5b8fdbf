/*
 * The path forms pass AT_FDCWD to the folder-relative forms, so both look names up the same way
 * and judge read-only from one status read that does not follow links.
 */
#include "engine/FileAttributes.h"

#include <fcntl.h>

#include "platform/FileCalls.h"
#include "platform/FileStatus.h"

namespace tarnwell {

bool HasSystemAttribute(const std::string&) {
    return false;
}

bool SetSystemAttribute(const std::string&) {
    return true;
}

namespace {

bool IsReadOnlyIn(int folder, const char* name) {
    const FileInfo info = ReadFileInfoAt(folder, name);
    return info.exists && info.kind != FileKind::Symlink && !(info.mode & S_IWUSR);
}

}  // namespace

bool IsReadOnly(const std::string& path) {
    return IsReadOnlyIn(AT_FDCWD, path.c_str());
}

bool ClearReadOnly(const std::string& path) {
    return ClearReadOnlyIn(AT_FDCWD, path.c_str());
}

bool ClearReadOnlyIn(int folder, const char* name) {
    if (!IsReadOnlyIn(folder, name)) return true;
    // A failed change still counts as success when a fresh read no longer finds the file
    // read-only, as when it vanished in the meantime.
    return SetOwnerWritableIn(folder, name, true) == 0 || !IsReadOnlyIn(folder, name);
}

bool ClearReadOnlyAndHidden(const std::string& path) {
    return ClearReadOnly(path);
}

}  // namespace tarnwell
