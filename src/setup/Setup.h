#pragma once
// The one current setup: source, target, included subfolders and every option
// that says how a backup, check or deletion runs. The main window binds its
// controls to it; the setup files, the engine and the summaries read it alone.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell {

// A check box's value: 0 unchecked, 1 checked (2, greyed, is read but never written).
using CheckValue = std::int16_t;

struct Setup {
    std::string SourceFolder;  // empty = not specified
    std::string TargetFolder;
    CheckValue SuppressDetailedReports = 0;
    CheckValue SaveSetupOnQuit = 0;
    CheckValue WarnIfEarlier = 0;
    CheckValue WarnIfSmaller = 0;
    CheckValue ExcludeFilesInSourceFolder = 0;
    CheckValue IncludeSubfolders = 0;
    std::int16_t PercentIndex = 4;        // 0..8 for "10%".."90%"; -1 = none selected
    std::int16_t ModifiedSinceIndex = 0;  // 0..4 into the modified-since list
    CheckValue PauseAfterFirstCopy = 0;
    CheckValue PauseAfterFirstDelete = 0;
    CheckValue DisableOutputToFile = 0;  // kept 0 while ReportFile is empty
    std::string ExcludedFilepaths;       // comma-separated path fragments
    std::string ReportFile;              // empty = no report file
    // Names of included immediate subfolders of SourceFolder, without "/".
    // Their number is the included-subfolder count.
    std::vector<std::string> IncludedSubfolders;
    std::string FileExtension;  // empty = every file; else 2 to 5 letters or wildcards
};

// Puts every field to its default, leaving DisableOutputToFile and ReportFile
// as they are (the setups folder and OverwriteDeletedFiles are window settings
// outside the setup and are not touched either). The included-subfolder list
// is emptied, which is how the included count goes back to 0.
void ResetSetup(Setup& setup);

// (PercentIndex + 1) * 10; 0 while no percentage is selected.
std::int16_t SizePercent(const Setup& setup);

}  // namespace tarnwell
