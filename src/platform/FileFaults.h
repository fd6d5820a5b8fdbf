#pragma once
// A seam for tests: makes chosen file-system calls of this layer fail with a
// chosen errno, so that failures a privileged test run cannot provoke (access
// refused, a busy file, a disk error in the middle of a copy) are exercised
// through the same code paths as real ones.

#include <functional>
#include <string>

namespace tarnwell {

enum class FileCall {
    OpenFolder,       // opening a folder for listing
    ReadFolder,       // reading the next entry of a folder
    OpenFile,         // opening a file (reading, probing, overwriting)
    CreateTemporary,  // creating the temporary file of a copy
    CopyData,         // one chunk of a copy's data
    SetTimes,         // setting a copy's times
    LinkIn,           // giving a copy its final name
    Remove,           // deleting a file
    Stat,             // reading a file's or folder's status
    StatFileSystem,   // asking what file system holds a folder, and its space
    MakeFolder,       // creating a folder
    RemoveFolder,     // removing an empty folder
    Rename,           // moving a file to another name
    WriteData,        // writing to a file other than through a copy's chunk
    CloseFile,        // closing a file that was written
    SetMode,          // setting permission bits
    SetOwner,         // setting owner and group
    MakeLink,         // creating a symbolic link
    ReadLink,         // reading a symbolic link's text
    SyncFileSystem,   // flushing a file's or a file system's writes to its device
};

// Returns the errno the call on `path` must fail with, or 0 to let it run.
using FileFault = std::function<int(FileCall call, const std::string& path)>;

// Installs the fault; an empty function removes it.
void SetFileFault(FileFault fault);
// The same for a fault that is safe to call from several threads at once (it
// may wait, as a slow disk would): the seam calls it without its lock.
void SetConcurrentFileFault(FileFault fault);
// The errno injected for this call, 0 when none (always 0 outside tests).
int InjectedFileError(FileCall call, const std::string& path);
// Whether a fault is installed: callers whose path would have to be built
// first ask this before InjectedFileError.
bool FileFaultInstalled();
// The same for a path that is not a string yet: it is built only for a fault.
inline int InjectedFileError(FileCall call, const char* path) {
    return FileFaultInstalled() ? InjectedFileError(call, std::string(path)) : 0;
}

}  // namespace tarnwell
