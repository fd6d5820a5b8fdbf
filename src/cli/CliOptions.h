#pragma once
// The command line of tarnwell-cli:
//   tarnwell-cli check|backup-modified|backup-all|list SETUP.tnw [SETUP.tnw ...]
//                [--report FILE] [--report-mode append|overwrite|none]
//   tarnwell-cli delete SETUP.tnw [SETUP.tnw ...] [--wipe] --yes [--report ...]

#include <optional>
#include <string>
#include <vector>

#include "engine/RunRecord.h"

namespace tarnwell::cli {

enum class ReportMode { Append, Overwrite, None };

struct CliOptions {
    OperationKind kind = OperationKind::None;
    std::vector<std::string> setupFiles;
    std::optional<std::string> reportFile;  // replaces the setups' own report file
    ReportMode reportMode = ReportMode::Append;
    bool wipe = false;  // delete: overwrite each file before deleting it
    bool yes = false;   // delete: the confirmation given on the command line
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; on bad usage returns nothing and sets `error`.
std::optional<CliOptions> ParseCommandLine(const std::vector<std::string>& arguments,
                                           std::string& error);

// The usage text printed by --help and after a usage error.
std::string UsageText();

}  // namespace tarnwell::cli
