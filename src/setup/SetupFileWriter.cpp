/*
 * Builds a setup file's text, one CR LF-ended line per value, in the order that ReadSetupLines in
 * the reader expects, then saves it through ReplaceFileContents.
 */
#include <cstdlib>

#include "platform/WholeFile.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"

namespace tarnwell {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string& text, std::string_view line) {
    text += line;
    text += kLineEnd;
}

}  // namespace

std::string FormatSetupNumber(std::int16_t value) {
    const int number = value;
    // The value is widened to int before std::abs; it gives " 1 " for 1, "-1 " for -1 and " 0 "
    // for 0.
    return (number < 0 ? "-" : " ") + std::to_string(std::abs(number)) + " ";
}

std::string FormatSetupFile(const Setup& setup) {
    std::string text;
    AppendLine(text, setup.SourceFolder);
    AppendLine(text, setup.TargetFolder);
    // This order must match kNumberLines in the reader, or values land in the wrong fields or fail
    // its range checks.
    for (const std::int16_t number :
         {setup.SuppressDetailedReports, setup.SaveSetupOnQuit, setup.WarnIfEarlier,
          setup.WarnIfSmaller, setup.ExcludeFilesInSourceFolder, setup.IncludeSubfolders,
          setup.PercentIndex, setup.ModifiedSinceIndex, setup.PauseAfterFirstCopy,
          setup.PauseAfterFirstDelete, setup.DisableOutputToFile})
        AppendLine(text, FormatSetupNumber(number));
    AppendLine(text, setup.ExcludedFilepaths);
    AppendLine(text, setup.ReportFile);
    // The count line tells the reader how many name lines follow before the extension line.
    AppendLine(text, FormatSetupNumber(static_cast<std::int16_t>(setup.IncludedSubfolders.size())));
    for (const std::string& name : setup.IncludedSubfolders) AppendLine(text, name);
    AppendLine(text, setup.FileExtension);
    return text;
}

bool SaveSetupToFile(const std::string& path, const Setup& setup) {
    return ReplaceFileContents(path, FormatSetupFile(setup));
}

}  // namespace tarnwell
