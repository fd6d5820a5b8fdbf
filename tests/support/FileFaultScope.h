#pragma once
// Installs a file-system fault for the life of the object and counts the
// calls it saw.

#include <cerrno>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "platform/FileFaults.h"

namespace tarnwell::test {

class FileFaultScope {
  public:
    explicit FileFaultScope(FileFault fault) : fault_(std::move(fault)) {
        SetFileFault([this](FileCall call, const std::string& path) {
            ++calls[call];
            return fault_(call, path);
        });
    }
    ~FileFaultScope() { SetFileFault({}); }
    FileFaultScope(const FileFaultScope&) = delete;
    FileFaultScope& operator=(const FileFaultScope&) = delete;

    // How often each kind of call was made while the fault was installed.
    std::map<FileCall, int> calls;

  private:
    FileFault fault_;
};

// Fails every call of one kind with the errno, letting all others run.
inline FileFault FailCall(FileCall failing, int error) {
    return
        [failing, error](FileCall call, const std::string&) { return call == failing ? error : 0; };
}

// Makes a copy use a named temporary, as on a file system without O_TMPFILE.
inline int NoUnnamedTemporaries(FileCall call, const std::string& path) {
    return call == FileCall::CreateTemporary && path.back() == '/' ? EOPNOTSUPP : 0;
}

// The ways a copy moves its data, each the fallback of the one before.
enum class DataPath { KernelCopy, SendFile, ReadWrite };

inline const char* DataPathName(DataPath path) {
    switch (path) {
        case DataPath::KernelCopy:
            return "KernelCopy";
        case DataPath::SendFile:
            return "SendFile";
        default:
            return "ReadWrite";
    }
}

inline void PrintTo(DataPath path, std::ostream* out) {
    *out << DataPathName(path);
}

// Makes every try of a copy find the ways before `path` refused, as a kernel
// or file system without them does, and hands all other calls to `fault`.
inline FileFault ThroughDataPath(DataPath path, FileFault fault = {}) {
    auto refused = std::make_shared<int>(0);
    return [path, fault = std::move(fault), refused](FileCall call, const std::string& name) {
        // A new temporary, or one emptied for another try: the copy starts over.
        if (call == FileCall::CreateTemporary || call == FileCall::WriteData) *refused = 0;
        if (call == FileCall::CopyData && *refused < static_cast<int>(path))
            return ++*refused == 1 ? EXDEV : EINVAL;
        return fault ? fault(call, name) : 0;
    };
}

}  // namespace tarnwell::test
