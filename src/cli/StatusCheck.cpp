/*
 * Gathers the status of setup files for the status command. CheckSetupStatus fills a SetupStatus
 * step by step. It first reads the file as written for the name, folders and last good backup, and
 * marks it readable. Next it loads the file in its operation form. Last, RunCheck runs the
 * backup-state check with no report output and sets checked. An early return leaves the later
 * fields at their defaults with problem saying why.
 */
#include "cli/StatusCheck.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "cli/HeadlessLoadHost.h"
#include "cli/SetupFileName.h"
#include "cli/StdoutReportView.h"
#include "engine/LastGoodBackup.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "report/Report.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "util/DiskSpace.h"

namespace tarnwell::cli {
namespace {

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The error_code forms mean an unreadable folder gives an empty, sorted list instead of throwing.
std::vector<std::string> SetupFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (HasSetupFileName(name) && entry.is_regular_file(error)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Runs the backup-state check on the loaded setup; false with `problem`
// when it stopped before the walk.
bool RunCheck(Setup& setup, OperationHost& host, Clock& clock, SetupStatus& status) {
    // A fresh report and runner per call, so nothing carries over from one setup to the next.
    StdoutReportView silent(nullptr);
    Report report(silent, host, SystemDiskSpace());
    OperationRunner runner(setup, host, report, clock, SystemDiskSpace());
    runner.unattendedRun = true;
    runner.multipleBackupInProgress = true;
    runner.kind = OperationKind::CheckBackupState;
    // Changed only on this loaded copy, which is never saved: no report file is written and
    // detailed reports are off.
    setup.SuppressDetailedReports = 1;
    setup.DisableOutputToFile = 1;
    std::string message;
    // A check that stops before the walk leaves the counts at zero and `checked` false.
    if (runner.RunOperation(true, message) != kRunDone) {
        status.problem = message;
        return false;
    }
    const RunRecord& record = runner.Record();
    status.notBackedUp = record.NewFiles;
    status.modified = record.ModifiedFiles;
    status.bytesToCopy = record.BytesToCopy;
    // Compare errors still count as checked (true is returned), but they set problem, which the
    // status command treats as a setup not fully checked.
    if (record.ErrorCount > 0)
        status.problem = std::to_string(record.ErrorCount) + " files could not be compared";
    return true;
}

}  // namespace

bool ExpandSetupOperands(const std::vector<std::string>& operands,
                         std::vector<std::string>& setupFiles, std::string& error) {
    for (const std::string& operand : operands) {
        if (!IsFolder(operand)) {
            setupFiles.push_back(operand);
            continue;
        }
        const std::vector<std::string> files = SetupFilesIn(operand);
        if (files.empty()) {
            error = "the folder " + operand + " holds no setup files (*.tnw)";
            return false;
        }
        setupFiles.insert(setupFiles.end(), files.begin(), files.end());
    }
    return true;
}

SetupStatus CheckSetupStatus(const std::string& setupFile, OperationHost& host, Clock& clock,
                             SettingsStore& store) {
    SetupStatus status;
    status.setupFile = setupFile;
    const std::string fileName = std::filesystem::path(setupFile).filename().string();
    // The four characters of ".tnw" are cut when present: "home.tnw" gives "home", while a name
    // without it is kept whole.
    status.name = HasSetupFileName(fileName) ? fileName.substr(0, fileName.size() - 4) : fileName;

    Setup setup;
    // The as-written read supplies the folders as the file holds them, so they are reported even
    // when the later load fails.
    const int code = ReadSetupFileAsWritten(setupFile, setup);
    if (code != 0) {
        status.problem = SetupFileErrorText(code);
        return status;
    }
    status.readable = true;
    status.source = setup.SourceFolder;
    status.target = setup.TargetFolder;
    // The last good backup is looked up by the pair of folders, not by the setup file.
    status.lastGoodBackup = LastGoodBackup(store, setup.SourceFolder, setup.TargetFolder);

    HeadlessLoadHost loadHost(host);
    // The load overwrites the same setup with its operation form before the check runs on it.
    const SetupLoadResult loaded = LoadOperationFile(setupFile, setup, loadHost, true);
    if (loaded.code != kSetupLoaded) {
        status.problem = loaded.errDescription;
        return status;
    }
    status.checked = RunCheck(setup, host, clock, status);
    return status;
}

}  // namespace tarnwell::cli
