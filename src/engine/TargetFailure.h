#pragma once
// The part of an error line that says which side failed and why, in the
// system's plain words: "(on the target: the file could not be deleted:
// Read-only file system)".

#include <string>

namespace tarnwell {

// `what` says what failed on the target; `error` is its errno.
std::string TargetFailure(const std::string& what, int error);

}  // namespace tarnwell
