#pragma once
// Runs another program directly (looked up on PATH, never through a shell)
// and waits for it, keeping what it printed on standard output when asked.

#include <string>
#include <vector>

namespace tarnwell {

struct ProgramResult {
    bool started = false;  // false: the program could not be run at all
    int exitStatus = -1;   // its exit status; -1 when it was killed by a signal
    std::string output;    // its standard output, when captured
};

// `arguments` starts with the program's name. Without `captureOutput` the
// child writes to this process's standard output; its standard error always
// goes to this process's.
ProgramResult RunProgram(const std::vector<std::string>& arguments, bool captureOutput);

}  // namespace tarnwell
