/*
 * Turns setup options given on the command line into changes to a Setup. ReadSetupChanges reads
 * the split options into a SetupChanges, in which each field stays empty unless an option set it.
 * It refuses an option given twice or together with its opposite. ApplySetupChanges then writes
 * the set fields into the setup in a fixed order, checking the folders, the included subfolders,
 * their combination with the source folder's files and the report file as it goes. A false result
 * can leave the setup partly changed.
 */
#include "cli/SetupChanges.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/FolderRules.h"
#include "folders/FolderQueries.h"
#include "setup/FileExtensionCheck.h"
#include "setup/Setup.h"
#include "setup/SetupLists.h"
#include "util/StringUtil.h"

namespace tarnwell::cli {
namespace {

// Each setup option with the number of values it takes; the --no- forms take none and undo or
// clear what their partner sets.
constexpr std::array<OptionForm, 20> kSetupOptions{{
    {"--source", 1},
    {"--target", 1},
    {"--include", 1},
    {"--no-include", 0},
    {"--include-all", 0},
    {"--no-include-all", 0},
    {"--exclude-source-files", 0},
    {"--no-exclude-source-files", 0},
    {"--extension", 1},
    {"--no-extension", 0},
    {"--skip", 1},
    {"--no-skip", 0},
    {"--modified-since", 1},
    {"--warn-older", 0},
    {"--no-warn-older", 0},
    {"--warn-smaller", 1},
    {"--no-warn-smaller", 0},
    {"--report", 1},
    {"--no-report", 0},
    {"--force", 0},
}};

// "--no-x" and "--x" set the same field.
std::string FieldOf(const std::string& option) {
    // For example, "--no-skip" gives "--skip", so each field is keyed by its positive name.
    return option.starts_with("--no-") ? "--" + option.substr(5) : option;
}

bool Repeatable(const std::string& option) {
    // Only these two append; every other option sets its field once.
    return option == "--include" || option == "--skip";
}

// For example, "30%" or "30" gives index 2: index i stands for (i + 1) * 10 percent, for i below
// kPercentCount.
std::optional<std::int16_t> PercentIndexOf(std::string text) {
    if (text.ends_with('%')) text.pop_back();
    for (int index = 0; index < kPercentCount; ++index) {
        if (text == std::to_string((index + 1) * 10)) return static_cast<std::int16_t>(index);
    }
    return std::nullopt;
}

// The days of the modified-since list (2, 6, 13, 27) or "all" for no limit.
std::optional<std::int16_t> ModifiedSinceIndexOf(const std::string& text) {
    // Returns the list index, not the days. Entries with negative days cannot be named by a
    // number.
    if (text == "all") return 0;
    const std::vector<ModifiedSinceEntry> entries = ModifiedSinceList();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (entries[index].days >= 0 && text == std::to_string(entries[index].days))
            return static_cast<std::int16_t>(index);
    }
    return std::nullopt;
}

// The extension as the window keeps it; nothing when the text holds more
// than letters, "*" and "?" or has a length the window refuses.
std::optional<std::string> CleanExtension(const std::string& typed) {
    // Empty text or text of "*" only gives "", the same as --no-extension.
    if (typed.find_first_not_of('*') == std::string::npos) return "";
    const FileExtensionCheck check = CheckFileExtension(typed);
    // Accepted only when the check keeps the text as typed apart from case, so anything it would
    // strip or change is refused rather than stored altered.
    if (check.lengthMessageDue || check.extension != ToLowerCase(typed)) return std::nullopt;
    return check.extension;
}

bool ReadValue(SetupChanges& changes, const GivenOption& option, std::string& error) {
    const std::string& name = option.name;
    // Options without values read as an empty value.
    const std::string value = option.values.empty() ? "" : option.values.front();
    if (name == "--source") {
        changes.source = value;
    } else if (name == "--target") {
        changes.target = value;
    } else if (name == "--include") {
        // An optional left empty means not given, while an engaged empty list, as from
        // --no-include, clears the setup's list.
        if (!changes.included) changes.included.emplace();
        changes.included->push_back(value);
    } else if (name == "--no-include") {
        changes.included.emplace();
    } else if (name == "--skip") {
        // The texts are stored joined by commas, so a comma inside one would split it into two.
        if (value.find(',') != std::string::npos || value.find_first_not_of(' ') == std::string::npos) {
            error = "--skip '" + value +
                    "': give one text without commas for each --skip (blanks alone skip nothing)";
            return false;
        }
        if (!changes.skipped) changes.skipped.emplace();
        changes.skipped->push_back(value);
    } else if (name == "--no-skip") {
        changes.skipped.emplace();
    } else if (name == "--include-all" || name == "--no-include-all") {
        changes.includeAll = name == "--include-all";
    } else if (name == "--exclude-source-files" || name == "--no-exclude-source-files") {
        changes.excludeSourceFiles = name == "--exclude-source-files";
    } else if (name == "--warn-older" || name == "--no-warn-older") {
        changes.warnOlder = name == "--warn-older";
    } else if (name == "--warn-smaller") {
        changes.warnSmallerPercentIndex = PercentIndexOf(value);
        if (!changes.warnSmallerPercentIndex) {
            error = "--warn-smaller '" + value + "': the percent is one of 10, 20, ..., 90";
            return false;
        }
    } else if (name == "--no-warn-smaller") {
        // -1 makes ApplySetupChanges turn the warning off and keep the stored percent.
        changes.warnSmallerPercentIndex = -1;
    } else if (name == "--extension") {
        changes.extension = CleanExtension(value);
        if (!changes.extension) {
            error = "--extension '" + value +
                    "': a file extension is 2 to 5 letters, with '*' and '?' as wildcards "
                    "(no dot)";
            return false;
        }
    } else if (name == "--no-extension") {
        changes.extension = "";
    } else if (name == "--modified-since") {
        changes.modifiedSinceIndex = ModifiedSinceIndexOf(value);
        if (!changes.modifiedSinceIndex) {
            error = "--modified-since '" + value + "': the days are 2, 6, 13 or 27, or all";
            return false;
        }
    } else if (name == "--report") {
        // An empty name would mean no report, which is what --no-report is for.
        if (value.empty()) {
            error = "--report needs a file name (--no-report for none)";
            return false;
        }
        changes.reportFile = value;
    } else if (name == "--no-report") {
        changes.reportFile = "";
    } else if (name == "--force") {
        changes.force = true;
    }
    return true;
}

// A full path without "." and ".." parts, ending in "/".
std::string FullFolderPath(const std::string& typed) {
    // For example, "docs/../src" from /home/u gives "/home/u/src/". The trailing "/" lets
    // subfolder names be joined to the path by plain concatenation.
    std::string path = std::filesystem::absolute(typed).lexically_normal().string();
    if (!path.ends_with('/')) path += '/';
    return path;
}

bool IsRealFolder(const std::string& path) {
    struct stat status {};
    // Uses lstat, so a link to a folder does not count as a real folder.
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool CheckFolder(const char* what, const std::string& path, std::string& error) {
    if (path.empty()) {
        error = std::string("the ") + what + " folder must be given";
        return false;
    }
    if (!FolderExists(path)) {
        error = std::string("the ") + what + " folder " + path + " does not exist";
        return false;
    }
    return true;
}

bool CheckFolders(const Setup& setup, std::string& error) {
    if (!CheckFolder("source", setup.SourceFolder, error) ||
        !CheckFolder("target", setup.TargetFolder, error))
        return false;
    // The rules between the two folders come after both are known to exist, and the write check
    // comes last.
    const FolderRuleBreak broken = CheckRunFolders(setup.SourceFolder, setup.TargetFolder, true);
    if (broken != FolderRuleBreak::None) {
        error = FolderRuleText(broken, setup.SourceFolder, setup.TargetFolder);
        return false;
    }
    std::string reason;
    if (IsWriteProtected(setup.TargetFolder, reason)) {
        error = "the target folder " + setup.TargetFolder + " cannot be written to: " + reason;
        return false;
    }
    return true;
}

bool CheckIncludedNames(const Setup& setup, std::string& error) {
    for (std::size_t i = 0; i < setup.IncludedSubfolders.size(); ++i) {
        const std::string& name = setup.IncludedSubfolders[i];
        // A name must be one plain path part: not empty, ".", "..", or anything holding "/".
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
            error = "--include '" + name + "': give the name of a subfolder of the source folder";
            return false;
        }
        // Each name is compared with the ones before it, so the first repeat is the one reported.
        for (std::size_t j = 0; j < i; ++j) {
            if (setup.IncludedSubfolders[j] == name) {
                error = "--include '" + name + "' is given twice";
                return false;
            }
        }
        if (!IsRealFolder(setup.SourceFolder + name)) {
            error = "--include '" + name + "': " + setup.SourceFolder + name +
                    " is not a subfolder (a link is never followed)";
            return false;
        }
    }
    return true;
}

bool ApplyReportFile(const std::string& typed, Setup& setup, std::string& error) {
    // Reset in both branches, so it also holds after --no-report.
    setup.DisableOutputToFile = 0;
    if (typed.empty()) {
        setup.ReportFile.clear();
        return true;
    }
    // For example, "out/run.txt" becomes a full path, while "reports/" keeps its trailing "/", has
    // no file name, and is refused here.
    const std::filesystem::path path = std::filesystem::absolute(typed).lexically_normal();
    if (!FolderExists(path.parent_path().string() + "/") || !path.has_filename()) {
        error = "--report " + typed + ": its folder " + path.parent_path().string() +
                " does not exist";
        return false;
    }
    if (FolderExists(path.string())) {
        error = "--report " + typed + " is a folder, not a file";
        return false;
    }
    setup.ReportFile = path.string();
    return true;
}

}  // namespace

// --force is left out, so --force alone counts as no change.
bool SetupChanges::Empty() const {
    return !source && !target && !included && !skipped && !includeAll && !excludeSourceFiles &&
           !warnOlder && !warnSmallerPercentIndex && !extension && !modifiedSinceIndex &&
           !reportFile;
}

std::span<const OptionForm> SetupOptionForms() {
    return kSetupOptions;
}

std::optional<SetupChanges> ReadSetupChanges(const std::vector<GivenOption>& options,
                                             std::string& error) {
    SetupChanges changes;
    std::map<std::string, std::string> given;  // field -> the option that set it
    for (const GivenOption& option : options) {
        // emplace keeps the first option for a field. For example, "--include a --include b"
        // passes, "--source x --source y" fails as given twice, and "--include a --no-include"
        // fails as used together.
        const auto [earlier, first] = given.emplace(FieldOf(option.name), option.name);
        if (!first && !(earlier->second == option.name && Repeatable(option.name))) {
            error = earlier->second == option.name
                        ? option.name + " is given twice"
                        : earlier->second + " and " + option.name + " cannot be used together";
            return std::nullopt;
        }
        // Options are read in the given order; a repeated --include or --skip appends, and the
        // first bad value stops the reading.
        if (!ReadValue(changes, option, error)) return std::nullopt;
    }
    return changes;
}

bool ApplySetupChanges(const SetupChanges& changes, bool creating, Setup& setup,
                       std::string& error) {
    // A new setup has no folders to fall back on.
    if (creating && (!changes.source || !changes.target)) {
        error = "a new setup needs --source and --target";
        return false;
    }
    // The source is applied first, so its clearing of the included subfolders comes before any
    // --include below sets them again.
    if (changes.source) {
        const std::string source = FullFolderPath(*changes.source);
        // As in the window: another source folder starts without included
        // subfolders and with its own files backed up.
        if (source != setup.SourceFolder) {
            setup.IncludedSubfolders.clear();
            setup.ExcludeFilesInSourceFolder = 0;
        }
        setup.SourceFolder = source;
    }
    if (changes.target) setup.TargetFolder = FullFolderPath(*changes.target);
    // The folder checks run only when a folder changed, and they check both folders, including the
    // one kept from the setup.
    if ((changes.source || changes.target) && !CheckFolders(setup, error)) return false;

    if (changes.included) setup.IncludedSubfolders = *changes.included;
    // A new source is also checked against the included names, which matters when the same source
    // is given again and its list is kept.
    if ((changes.included || changes.source) && !CheckIncludedNames(setup, error)) return false;
    if (changes.includeAll) setup.IncludeSubfolders = *changes.includeAll ? 1 : 0;
    if (changes.excludeSourceFiles) setup.ExcludeFilesInSourceFolder = *changes.excludeSourceFiles ? 1 : 0;
    // Checked on the resulting setup, not only on the options given. For example, excluded source
    // files with no included subfolders are refused even when both came from the setup as read.
    if (setup.IncludedSubfolders.empty() &&
        (setup.ExcludeFilesInSourceFolder != 0 || changes.includeAll.value_or(false))) {
        error = setup.ExcludeFilesInSourceFolder != 0
                    ? "with the source folder's files excluded and no --include there is "
                      "nothing to back up"
                    : "--include-all goes with at least one --include";
        return false;
    }

    // Replaces the stored texts with the given ones, joined by commas.
    if (changes.skipped) setup.ExcludedFilepaths = JoinList(*changes.skipped, ",", false);
    if (changes.warnOlder) setup.WarnIfEarlier = *changes.warnOlder ? 1 : 0;
    if (changes.warnSmallerPercentIndex) {
        const std::int16_t index = *changes.warnSmallerPercentIndex;
        setup.WarnIfSmaller = index >= 0 ? 1 : 0;
        if (index >= 0) setup.PercentIndex = index;
    }
    if (changes.extension) setup.FileExtension = *changes.extension;
    if (changes.modifiedSinceIndex) setup.ModifiedSinceIndex = *changes.modifiedSinceIndex;
    // The report file comes last, after every other check has passed.
    if (changes.reportFile && !ApplyReportFile(*changes.reportFile, setup, error)) return false;
    return true;
}

}  // namespace tarnwell::cli
