#include "platform/FileFaults.h"

#include <utility>

namespace tarnwell {
namespace {

FileFault& InstalledFault() {
    static FileFault fault;
    return fault;
}

}  // namespace

void SetFileFault(FileFault fault) {
    InstalledFault() = std::move(fault);
}

bool FileFaultInstalled() {
    return static_cast<bool>(InstalledFault());
}

int InjectedFileError(FileCall call, const std::string& path) {
    const FileFault& fault = InstalledFault();
    return fault ? fault(call, path) : 0;
}

}  // namespace tarnwell
