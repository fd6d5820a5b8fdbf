#pragma once
// The options of `tarnwell-cli new` and `set`: what they change in a setup,
// read from the command line, then checked and applied with the rules the
// window keeps when the same fields are filled in (the folder rules, an
// included name being an immediate subfolder, the lists of the window).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/CommandArguments.h"

namespace tarnwell {
struct Setup;
}

namespace tarnwell::cli {

struct SetupChanges {
    std::optional<std::string> source;
    std::optional<std::string> target;
    std::optional<std::vector<std::string>> included;  // replaces the list
    std::optional<std::vector<std::string>> skipped;   // replaces the list
    std::optional<bool> includeAll;
    std::optional<bool> excludeSourceFiles;
    std::optional<bool> warnOlder;
    std::optional<std::int16_t> warnSmallerPercentIndex;  // -1: no warning
    std::optional<std::string> extension;                 // "": every file
    std::optional<std::int16_t> modifiedSinceIndex;
    std::optional<std::string> reportFile;  // "": no report file
    bool force = false;                     // new: replace an existing file

    bool Empty() const;
};

// The options that new and set take.
std::span<const OptionForm> SetupOptionForms();

// Reads the given options; a value out of its list, an option given twice
// (other than --include and --skip) or with its --no- form: nothing, and
// `error` says why.
std::optional<SetupChanges> ReadSetupChanges(const std::vector<GivenOption>& options,
                                             std::string& error);

// Applies the changes to `setup`, checking the folders (existing, the folder
// rules of a run, no write-protected target) and the included names against
// the resulting source. `creating`: both folders must be given. False with
// `error` when something is refused; `setup` is then left half changed and
// must not be saved.
bool ApplySetupChanges(const SetupChanges& changes, bool creating, Setup& setup,
                       std::string& error);

}  // namespace tarnwell::cli
