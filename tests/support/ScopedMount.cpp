/*
 * Tmpfs and Bind call mount and return an object that owns the mount point, or, on failure, an
 * empty point and a reason. Moving an object empties the source, so only one object ever unmounts.
 */
#include "support/ScopedMount.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tarnwell::test {
namespace {

// Must be called right after the failed mount, because it reads errno.
std::string Failure(const char* what) {
    return std::string("cannot ") + what + " here (" + std::strerror(errno) +
           "); the test needs the privilege to mount";
}

}  // namespace

ScopedMount ScopedMount::Tmpfs(const std::string& at, unsigned long bytes) {
    // For example, bytes 1048576 gives "size=1048576,mode=0755".
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return ScopedMount("", Failure("mount a tmpfs"));
    return ScopedMount(at, "");
}

ScopedMount ScopedMount::Bind(const std::string& from, const std::string& at) {
    if (mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return ScopedMount("", Failure("bind-mount a folder"));
    return ScopedMount(at, "");
}

// exchange leaves the source's at_ empty, so its destructor does not unmount.
ScopedMount::ScopedMount(ScopedMount&& other) noexcept
    : at_(std::exchange(other.at_, "")), why_(std::move(other.why_)) {}

ScopedMount::~ScopedMount() {
    // Lazily, so that a descriptor a failed test left open cannot keep it.
    if (!at_.empty()) umount2(at_.c_str(), MNT_DETACH);
}

}  // namespace tarnwell::test
