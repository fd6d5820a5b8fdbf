/*
 * Walks the arguments once, left to right, and keeps operands and options in their given order.
 * Each option is looked up by its exact name in known and takes the next valueCount arguments as
 * its values. The first unknown option or missing value stops the walk with an error.
 */
#include "cli/CommandArguments.h"

#include <algorithm>

namespace tarnwell::cli {

std::optional<CommandArguments> SplitCommandArguments(std::span<const std::string> arguments,
                                                      std::span<const OptionForm> known,
                                                      std::string& error) {
    CommandArguments split;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and every argument after "--" are operands, so a file named "-" or "-x" can
        // still be given.
        if (optionsEnded || !argument.starts_with("-") || argument == "-") {
            split.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const auto form = std::find_if(known.begin(), known.end(), [&](const OptionForm& option) {
            return option.name == argument;
        });
        if (form == known.end()) {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
        GivenOption given{argument, {}};
        for (int n = 0; n < form->valueCount; ++n) {
            // Only a leading "--" counts as a missing value, so "--daily -5" takes "-5" as its
            // value and leaves the check of it to the command.
            if (++i == arguments.size() || arguments[i].starts_with("--")) {
                error = argument + (form->valueCount == 1
                                        ? " needs a value"
                                        : " needs " + std::to_string(form->valueCount) + " values");
                return std::nullopt;
            }
            given.values.push_back(arguments[i]);
        }
        split.options.push_back(std::move(given));
    }
    return split;
}

}  // namespace tarnwell::cli
