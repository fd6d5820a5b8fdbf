#pragma once
// `tarnwell-cli new`, `show` and `set`: setup files made, read and changed
// from the command line, in the same format the window saves and loads.

#include <cstdio>
#include <span>
#include <string>

namespace tarnwell::cli {

// True for "new", "show" and "set".
bool IsSetupCommand(const std::string& command);

// Runs the command on its arguments (those after the command's name).
// 0 done; 2 bad usage, a setup file that cannot be read or written, or a
// change refused; nothing is written then.
int RunSetupCommand(const std::string& command, std::span<const std::string> arguments,
                    std::FILE* out, std::FILE* err);

}  // namespace tarnwell::cli
