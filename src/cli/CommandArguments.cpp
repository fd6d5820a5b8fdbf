#include "cli/CommandArguments.h"

#include <algorithm>

namespace tarnwell::cli {

std::optional<CommandArguments> SplitCommandArguments(std::span<const std::string> arguments,
                                                      std::span<const OptionSpec> known,
                                                      std::string& error) {
    CommandArguments split;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !argument.starts_with("-") || argument == "-") {
            split.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const auto spec = std::find_if(known.begin(), known.end(), [&](const OptionSpec& option) {
            return option.name == argument;
        });
        if (spec == known.end()) {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
        GivenOption given{argument, {}};
        for (int n = 0; n < spec->valueCount; ++n) {
            if (++i == arguments.size() || arguments[i].starts_with("--")) {
                error = argument + (spec->valueCount == 1
                                        ? " needs a value"
                                        : " needs " + std::to_string(spec->valueCount) + " values");
                return std::nullopt;
            }
            given.values.push_back(arguments[i]);
        }
        split.options.push_back(std::move(given));
    }
    return split;
}

}  // namespace tarnwell::cli
