/*
 * Turns command-line arguments into CliOptions: the first bare word must name a command from
 * kCommands, later bare words are setup files, and options may stand anywhere among them. After
 * the loop, --help or --version returns at once; otherwise a command and at least one setup file
 * are required, and --wipe and --yes are tied to delete. A failure comes back as an empty optional
 * with its text in `error`. UsageText returns the matching help text.
 */
#include "cli/CliOptions.h"

#include <array>
#include <utility>

namespace tarnwell::cli {
namespace {

// Maps each command word to its operation kind; matching is exact and case-sensitive, so 'Check'
// is an unknown command.
constexpr std::array<std::pair<const char*, OperationKind>, 5> kCommands{{
    {"check", OperationKind::CheckBackupState},
    {"backup-modified", OperationKind::BackupModifiedFiles},
    {"backup-all", OperationKind::BackupAllFiles},
    {"list", OperationKind::ListFolders},
    {"delete", OperationKind::DeleteTargetFiles},
}};

// Values accepted after --report-mode; any other value is an error, not a fallback to a default.
constexpr std::array<std::pair<const char*, ReportMode>, 3> kReportModes{{
    {"append", ReportMode::Append},
    {"overwrite", ReportMode::Overwrite},
    {"none", ReportMode::None},
}};

}  // namespace

// Fixed help text built from string literals alone; ParseCommandLine does not read it.
std::string UsageText() {
    return "Usage: tarnwell-cli COMMAND SETUP.tnw [SETUP.tnw ...] [OPTIONS]\n"
           "       tarnwell-cli new SETUP.tnw --source DIR --target DIR [SETUP OPTIONS]\n"
           "       tarnwell-cli show SETUP.tnw\n"
           "       tarnwell-cli set SETUP.tnw [SETUP OPTIONS]\n"
           "       tarnwell-cli status SETUP.tnw|SETUPS_FOLDER ... [--json] [--max-age H]\n"
           "       tarnwell-cli schedule SETUP.tnw --daily HH:MM|--weekly DAY HH:MM|--hourly\n"
           "       tarnwell-cli unschedule SETUP.tnw\n"
           "       tarnwell-cli schedules\n"
           "\n"
           "Runs an operation on each setup file in turn, without windows.\n"
           "\n"
           "Commands:\n"
           "  check            report new and modified files, copy nothing\n"
           "  backup-modified  back up new and modified files\n"
           "  backup-all       back up all files\n"
           "  list             list the included subfolders with their files and sizes\n"
           "  delete           delete the files in the target folder and its subfolders\n"
           "                   (those with the setup's file extension, when it has one)\n"
           "                   and remove the folders this empties; needs --yes\n"
           "  new              write a new setup file (an existing one only with --force)\n"
           "  show             print a setup in plain words, one field a line\n"
           "  set              change a setup file in place\n"
           "  status           how many files each setup's target lacks, and when a\n"
           "                   backup of it last ended well (a folder: its *.tnw files)\n"
           "  schedule         run backup-modified on the setup from a systemd user timer\n"
           "  unschedule       remove the setup's timer\n"
           "  schedules        list the timers with their next run\n"
           "\n"
           "Options:\n"
           "  --report FILE             write the report to FILE instead of the setup's\n"
           "                            report file\n"
           "  --report-mode MODE        append (default), overwrite or none\n"
           "  --wipe                    delete: overwrite each file before deleting it\n"
           "  --yes                     delete: confirm the deletion, which cannot be undone\n"
           "  --force                   new: replace an existing setup file\n"
           "  --json                    status: print JSON for scripts\n"
           "  --max-age H               status: exit status 3 when a setup's last good\n"
           "                            backup is more than H hours old, or none ran\n"
           "  --help                    show this text\n"
           "  --version                 show the version\n"
           "\n"
           "Setup options (new and set):\n"
           "  --source DIR, --target DIR      the folders (existing, apart, no trash folder)\n"
           "  --include NAME                  back up this immediate subfolder of the source\n"
           "                                  (repeat for more; set replaces the list)\n"
           "  --include-all                   with the subfolders of the included ones\n"
           "  --exclude-source-files          leave out the source folder's own files\n"
           "  --extension PATTERN             only files with this extension (2 to 5\n"
           "                                  letters, wildcards * and ?)\n"
           "  --skip TEXT                     skip file paths containing TEXT (repeatable)\n"
           "  --modified-since 2|6|13|27|all  only files modified within so many days\n"
           "  --warn-older                    count a source file older than its backup\n"
           "  --warn-smaller PERCENT          count one below PERCENT (10..90) of its backup\n"
           "  --report FILE                   the setup's report file\n"
           "  --no-include, --no-include-all, --no-exclude-source-files, --no-extension,\n"
           "  --no-skip, --no-warn-older, --no-warn-smaller, --no-report  undo the above\n"
           "\n"
           "The report goes to standard output; messages and questions to standard error.\n"
           "Exit status: 0 done without errors, 1 done with errors (an incomplete report\n"
           "file among them), 2 bad usage, a setup file that could not be loaded or\n"
           "written, folders that break the folder rules (source and target the same or\n"
           "the source inside the target, a recycle bin, a relative path), a report file\n"
           "that could not be opened, or a check that stopped the operation; 3 status\n"
           "with --max-age found a backup older than that or none.\n";
}

// Walks the arguments once, left to right; a value-taking option consumes the next argument, so
// '--report check' makes 'check' the report file, not the command.
std::optional<CliOptions> ParseCommandLine(const std::vector<std::string>& arguments,
                                           std::string& error) {
    CliOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Flags may repeat and may come before the command; repeating one just sets it again.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--wipe") {
            options.wipe = true;
        } else if (argument == "--yes") {
            options.yes = true;
        } else if (argument == "--report" || argument == "--report-mode") {
            // A value-taking option as the last argument has nothing to consume, so parsing fails
            // here rather than reading past the end.
            if (i + 1 == arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            // Pre-incrementing i makes the loop's own ++i step past the value; a value that starts
            // with '--' is still taken as the value, not as an option.
            const std::string& value = arguments[++i];
            if (argument == "--report") {
                options.reportFile = value;
                // continue skips the report-mode lookup below, which only --report-mode needs.
                continue;
            }
            bool known = false;
            // The loop does not break on a match; the names are distinct, so at most one of them
            // sets the mode.
            for (const auto& [name, mode] : kReportModes) {
                if (value == name) {
                    options.reportMode = mode;
                    known = true;
                }
            }
            if (!known) {
                error = "unknown report mode '" + value + "'";
                return std::nullopt;
            }
        } else if (argument.starts_with("--")) {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        } else if (options.kind == OperationKind::None) {
            for (const auto& [name, kind] : kCommands) {
                // With no break, kind stays None when nothing matched, which the check just below
                // turns into an error.
                if (argument == name) options.kind = kind;
            }
            if (options.kind == OperationKind::None) {
                error = "unknown command '" + argument + "'";
                return std::nullopt;
            }
        } else {
            options.setupFiles.push_back(argument);
        }
    }
    // Help or version wins over every later check, so '--help' alone, with no command or setup
    // file, still parses.
    if (options.help || options.version) return options;
    if (options.kind == OperationKind::None) {
        error = "no command given";
        return std::nullopt;
    }
    if (options.setupFiles.empty()) {
        error = "no setup file given";
        return std::nullopt;
    }
    const bool deleting = options.kind == OperationKind::DeleteTargetFiles;
    // --wipe and --yes belong to delete alone; giving either with another command is an error
    // rather than being ignored.
    if (!deleting && (options.wipe || options.yes)) {
        error = "--wipe and --yes go with the delete command only";
        return std::nullopt;
    }
    // Delete is refused without --yes, so returned options for delete have yes set unless help or
    // version ended parsing earlier.
    if (deleting && !options.yes) {
        error = "delete removes the files in the target folder for good; add --yes to confirm";
        return std::nullopt;
    }
    return options;
}

}  // namespace tarnwell::cli
