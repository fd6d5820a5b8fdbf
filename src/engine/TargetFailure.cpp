/*
 * Puts the errno's system text after what failed, marked as the target's side.
 */
#include "engine/TargetFailure.h"

#include "platform/FileStatus.h"

namespace tarnwell {

std::string TargetFailure(const std::string& what, int error) {
    return "(on the target: " + what + ": " + ErrorText(error) + ")";
}

}  // namespace tarnwell
