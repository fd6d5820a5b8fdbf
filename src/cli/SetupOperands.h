#pragma once
// The setup files a command's operands name: a file as it is, a folder as
// each *.tnw file in it.

#include <string>
#include <vector>

namespace tarnwell::cli {

// Appends the setup files of `operands` to `setupFiles` (a folder's by name).
// False with `error` for a folder that holds none.
bool ExpandSetupOperands(const std::vector<std::string>& operands,
                         std::vector<std::string>& setupFiles, std::string& error);

}  // namespace tarnwell::cli
