/*
 * Turns a Setup into readable text, one "Name: value" line per field in a fixed order. Small
 * helpers map the int16 check values to words and empty strings to a stated default. Every line
 * goes through AddLine, so the format is the same throughout.
 */
#include "cli/SetupDescription.h"

#include "setup/PathFilters.h"
#include "setup/Setup.h"
#include "setup/SetupLists.h"
#include "util/StringUtil.h"

namespace tarnwell::cli {
namespace {

void AddLine(std::string& text, const std::string& name, const std::string& value) {
    text += name + ": " + value + "\n";
}

// Any nonzero check value reads as yes, not just 1.
const char* YesNo(std::int16_t checkValue) {
    return checkValue != 0 ? "yes" : "no";
}

// The fallback text only replaces an empty value; any other value is printed unchanged.
std::string OrNone(const std::string& value, const char* none) {
    return value.empty() ? none : value;
}

// An empty report file name reads "none" whatever the disable flag holds. A name whose output is
// off is still shown, marked "(turned off)".
std::string ReportFileText(const Setup& setup) {
    if (setup.ReportFile.empty()) return "none";
    return setup.DisableOutputToFile != 0 ? setup.ReportFile + " (turned off)" : setup.ReportFile;
}

// The percent appears only when the warning is on; a SizePercent of 50 gives "yes, below 50% of
// the backup's size".
std::string SmallerWarningText(const Setup& setup) {
    if (setup.WarnIfSmaller == 0) return "no";
    return "yes, below " + std::to_string(SizePercent(setup)) + "% of the backup's size";
}

}  // namespace

std::string DescribeSetup(const Setup& setup) {
    std::string text;
    AddLine(text, "Source folder", OrNone(setup.SourceFolder, "not specified"));
    AddLine(text, "Target folder", OrNone(setup.TargetFolder, "not specified"));
    // An empty list gets one explanatory line. Otherwise the loop below prints one "Included
    // subfolder" line per name.
    if (setup.IncludedSubfolders.empty())
        AddLine(text, "Included subfolders", "none (only the source folder's own files)");
    for (const std::string& name : setup.IncludedSubfolders)
        AddLine(text, "Included subfolder", name);
    AddLine(text, "Subfolders of the included subfolders",
            setup.IncludeSubfolders != 0 ? "backed up too" : "not backed up");
    AddLine(text, "Files in the source folder itself",
            setup.ExcludeFilesInSourceFolder != 0 ? "left out" : "backed up");
    AddLine(text, "File extension", OrNone(setup.FileExtension, "any (every file)"));
    // The excluded paths are joined with ", "; an empty join reads "nothing skipped".
    AddLine(text, "Skip file paths containing",
            OrNone(JoinList(BuildExcludedPathList(setup.ExcludedFilepaths), ", ", false),
                   "nothing skipped"));
    // ModifiedSinceText gives an empty string when no limit applies, which reads "all".
    AddLine(text, "Files considered", OrNone(ModifiedSinceText(setup.ModifiedSinceIndex), "all"));
    AddLine(text, "Warn if a file is older than its backup", YesNo(setup.WarnIfEarlier));
    AddLine(text, "Warn if a file is smaller than its backup", SmallerWarningText(setup));
    AddLine(text, "Report file", ReportFileText(setup));
    AddLine(text, "Detailed reports", setup.SuppressDetailedReports != 0 ? "suppressed" : "shown");
    AddLine(text, "Pause after the first copy", YesNo(setup.PauseAfterFirstCopy));
    AddLine(text, "Pause after the first deletion", YesNo(setup.PauseAfterFirstDelete));
    AddLine(text, "Save setup on quit", YesNo(setup.SaveSetupOnQuit));
    return text;
}

}  // namespace tarnwell::cli
