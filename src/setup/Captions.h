#pragma once
// The fixed captions of the main window's buttons, check boxes and labels,
// named after their controls. The windows show them and the core uses them
// as message and report titles, so both read them from here.

#include <array>
#include <string_view>

namespace tarnwell::captions {

inline constexpr std::string_view MainWindow = "Tarnwell";

// Folders (indexes 0 source, 1 target, 2 setups folder).
inline constexpr std::array<std::string_view, 3> cmdSpecifyDirectory = {
    "Source disk or folder", "Target disk or folder", "Specify setups folder"};
inline constexpr std::string_view cmdClearFolder = "Clear";

// Included subfolders.
inline constexpr std::string_view cmdSelectSubfolders = "Select included subfolders";
inline constexpr std::string_view cmdRemoveSubfolder = "Remove";
inline constexpr std::string_view cmdListSubFolders = "List included subfolders";
inline constexpr std::string_view cmdCreateSubFolder = "Create subfolder";

// Operations.
inline constexpr std::string_view cmdCheckBackupState = "Check backup state";
inline constexpr std::string_view cmdBackupAllFiles = "Back up all files in setup";
inline constexpr std::string_view cmdBackupModifiedFiles = "Back up new and modified";
inline constexpr std::string_view cmdDeleteAllBackupFiles = "Delete/wipe target files";
inline constexpr std::string_view cmdEmptyTargetFolder = "Empty...";
inline constexpr std::string_view cmdReportScreen = "Display report screen";
inline constexpr std::string_view cmdReportFile = "Specify report file";
inline constexpr std::string_view cmdUseMultipleBackup = "Use multiple backup";
inline constexpr std::string_view cmdMultipleBackup = "Multiple backup";
inline constexpr std::string_view cmdHelp = "Help";
inline constexpr std::string_view cmdQuit = "Quit";

// The setup menu.
inline constexpr std::string_view cmdSetup = "Setup";
inline constexpr std::string_view cmdLoadSetup = "Load setup";
inline constexpr std::string_view cmdSaveSetup = "Save setup";
inline constexpr std::string_view cmdClearSetup = "Clear setup";
inline constexpr std::string_view cmdRestoreSetup = "Restore setup";
inline constexpr std::string_view cmdKeepSetup = "Not now";

// The save/load sub-menu, in save mode and in load mode.
inline constexpr std::string_view cmdSaveSetupForNextRun = "Save setup for next run";
inline constexpr std::string_view cmdSaveSetupAsOperationFile = "Save setup in setup file";
inline constexpr std::string_view cmdSaveSetupInBothWays = "Save setup in both ways";
inline constexpr std::string_view cmdDontSaveSetup = "Not now";
inline constexpr std::string_view cmdLoadSetupFromLastRun = "Load setup from last run";
inline constexpr std::string_view cmdLoadSetupFromSetupFile = "Load setup from setup file";
inline constexpr std::string_view cmdLoadSetupNotNow = "Not now";

// Check boxes.
inline constexpr std::string_view chkSuppressDetailedReports =
    "Suppress display of detailed report";
inline constexpr std::string_view chkSaveSetupOnQuit = "On quit save setup for next run";
inline constexpr std::string_view chkWarnIfEarlier =
    "Warn if current file is older than existing backup file";
inline constexpr std::string_view chkWarnIfSmaller = "Warn if size of current file is less than";
inline constexpr std::string_view chkExcludeFilesInSourceFolder = "Exclude files in source folder";
inline constexpr std::string_view chkPauseAfterFirstCopy =
    "Pause after first copy of files from a folder";
inline constexpr std::string_view chkPauseAfterFirstDelete =
    "Pause after first deletion of files from a folder";
inline constexpr std::string_view chkDisableOutputToFile = "Disable output to report file";
inline constexpr std::string_view chkOverwriteDeletedFiles =
    "When deleting, overwrite deleted files";
// chkIncludeSubfolders is worded at run time from these pieces.
inline constexpr std::string_view chkIncludeSubfoldersOfOne =
    "Include all subfolders of this subfolder";
inline constexpr std::string_view chkIncludeSubfoldersOfThese = "Include all subfolders of these";
inline constexpr std::string_view chkIncludeSubfoldersTail = " subfolders";

// Labels with fixed wording.
inline constexpr std::string_view lblSkipFilepaths = "Skip filepaths containing:";
inline constexpr std::string_view lblBackupOnlyExtension =
    "Back up or delete only files with extension";
inline constexpr std::string_view lblOfSizeOf = "of size of existing backup file";
inline constexpr std::string_view lblSelectedSetup = "Setup selected:";
inline constexpr std::string_view lblTargetFolderIsEmpty = "The target folder is empty.";
inline constexpr std::string_view lblMultipleBackupExplanation =
    "Multiple backup involves creation and use of several 'setup' files.";
// lblNumSetups: no setups folder (or one that cannot be read), none, one,
// and more, where "12" stands for the count.
inline constexpr std::string_view lblNumSetupsNoFolder =
    "The purpose of a setups folder is to hold setup files.";
inline constexpr std::string_view lblNumSetupsNone = "The setups folder is empty.";
inline constexpr std::string_view lblNumSetupsOne = "The setups folder contains one setup file.";
inline constexpr std::string_view lblNumSetupsMany = "The setups folder contains 12 setup files";
inline constexpr std::string_view lblNumSetupsManyCount = "12";

}  // namespace tarnwell::captions
