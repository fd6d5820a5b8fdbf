#pragma once
// Deleting a file (or a link, never what it points to) with retries.

#include <string>

#include "platform/Clock.h"

namespace tarnwell {

inline constexpr int kDeleteAttempts = 4;
inline constexpr int kDeleteRetryWaitMs = 500;

// True when the file is gone afterwards (or was never there). Clears the
// attributes the flags name first; a failing delete is tried again after
// 500 ms on `clock`, up to 4 attempts in all.
bool DeleteFileForce(const std::string& path, bool clearHidden, bool clearReadOnly,
                     bool clearSystem, Clock& clock);
// The same for the name in an open folder: nothing on the way to it is looked
// up again. `path` names it in full (for the test seam). On failure `error`,
// when given, gets the errno of the last attempt.
bool DeleteFileForceIn(int folder, const char* name, const std::string& path, bool clearHidden,
                       bool clearReadOnly, bool clearSystem, Clock& clock, int* error = nullptr);

}  // namespace tarnwell
