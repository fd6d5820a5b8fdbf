/*
 * Carries one report file across a run of several setups and reports the setups that failed.
 * ChooseReportFileModeForSetup runs before each setup's operation and turns an append answer into
 * overwrite when the file is missing. ContinueReportAfterSetup runs after the setup wrote its
 * entry and turns overwrite into append, so every later setup adds to that file.
 * ReportSetupFailure follows the same order for a setup that failed, and SetupFailuresMessage
 * builds the closing text from the collected failures.
 */
#include "engine/SetupSequence.h"

#include <cstdint>

#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "folders/FolderQueries.h"
#include "report/Report.h"
#include "report/ReportView.h"
#include "setup/Setup.h"

namespace tarnwell {
namespace {

// runner.reportFileMode holds the answer as an int16, so the two answers are compared as numbers;
// any other value counts as neither.
constexpr auto kOverwrite = static_cast<std::int16_t>(ReportFileAnswer::Overwrite);
constexpr auto kAppend = static_cast<std::int16_t>(ReportFileAnswer::Append);

}  // namespace

// Only the pair "append" and "no file yet" changes anything; an existing file, or any other
// answer, is left as the run gave it.
void ChooseReportFileModeForSetup(OperationRunner& runner, const Setup& setup) {
    if (runner.reportFileMode == kAppend && !FileExists(setup.ReportFile))
        runner.reportFileMode = kOverwrite;
}

// Any answer other than overwrite, including append, stays as it is.
void ContinueReportAfterSetup(OperationRunner& runner) {
    if (runner.reportFileMode == kOverwrite) runner.reportFileMode = kAppend;
}

void ReportSetupFailure(OperationRunner& runner, Report& report, const Setup& reportSetup,
                        const SetupFailure& failure, const std::string& dateTime) {
    const std::string line =
        "Setup file " + failure.setupFile +
        " produced an error and its backup was not performed: " + failure.description;
    report.View().ShowWindow();
    // A file entry is written only when the setup names a report file and its disable flag is
    // exactly zero.
    const bool toFile = !reportSetup.ReportFile.empty() && reportSetup.DisableOutputToFile == 0;
    if (toFile) ChooseReportFileModeForSetup(runner, reportSetup);
    // The answer is passed as the open mode by cast; any other answer, or an open that fails,
    // leaves only the window.
    const bool opened = toFile &&
                        (runner.reportFileMode == kOverwrite || runner.reportFileMode == kAppend) &&
                        report.OpenReportFile(reportSetup.ReportFile,
                                              static_cast<ReportFileOpen>(runner.reportFileMode));
    // Without a file the answer is not advanced, so the next setup still begins or appends as
    // before.
    if (!opened) {
        report.Output("\r\n" + line, true);
        return;
    }
    // The heading is told whether it adds to an existing entry.
    report.WriteHeading(dateTime, runner.reportFileMode == kAppend);
    report.Output(line, true);
    report.WriteClosingLine(dateTime);
    report.CloseReportFile();
    // Only after a file entry was written do the following setups switch to appending.
    ContinueReportAfterSetup(runner);
}

std::string SetupFailuresMessage(const std::vector<SetupFailure>& failures,
                                 const std::string& operation) {
    if (failures.empty()) return "";
    // One failure reads "that backup was", two or more read "those backups were", for an operation
    // of "backup".
    std::string message = failures.size() == 1
                              ? "The following setup file produced an error\nand that " +
                                    operation + " was not performed:\n\n"
                              : "The following setup files produced an error\nand those " +
                                    operation + "s were not performed:\n\n";
    for (const SetupFailure& failure : failures)
        message += failure.setupFile + " --- " + failure.description + "\n";
    return message;
}

}  // namespace tarnwell
