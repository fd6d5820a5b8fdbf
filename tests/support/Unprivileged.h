#pragma once
// Runs a piece of a test where permission bits are honoured. CI runs as root,
// where they refuse nothing: the body then runs in a child process that has
// dropped to the user "nobody". Run as an ordinary user the child keeps the
// user's identity. Files the body must reach need to be readable by others.

#include <functional>
#include <string>

namespace tarnwell::test {

// Runs body in the child and returns the text it returned. Throws when the
// child cannot be started, cannot drop its privileges, or does not finish.
std::string RunUnprivileged(const std::function<std::string()>& body);

// Makes a path reachable by the unprivileged child (mode 0755 for folders).
void OpenToOthers(const std::string& path);

}  // namespace tarnwell::test
