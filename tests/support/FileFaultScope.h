#pragma once
// Installs a file-system fault for the life of the object and counts the
// calls it saw.

#include <cerrno>
#include <map>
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

}  // namespace tarnwell::test
