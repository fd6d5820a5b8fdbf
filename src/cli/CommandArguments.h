#pragma once
// Splits the arguments of one command into its operands (setup files,
// folders) and its options, in the order given. Every option must be one the
// command knows and must have its values; "--" ends the options, so a file
// whose name begins with "-" can still be named.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::cli {

struct OptionForm {
    std::string_view name;  // "--source"
    int valueCount = 0;     // values that follow it
};

struct GivenOption {
    std::string name;
    std::vector<std::string> values;
};

struct CommandArguments {
    std::vector<std::string> operands;
    std::vector<GivenOption> options;
};

// On bad usage returns nothing and sets `error`. A value that begins with
// "--" counts as missing (a forgotten value would otherwise swallow the
// next option).
std::optional<CommandArguments> SplitCommandArguments(std::span<const std::string> arguments,
                                                      std::span<const OptionForm> known,
                                                      std::string& error);

}  // namespace tarnwell::cli
