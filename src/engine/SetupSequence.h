#pragma once
// What a run of several setups, one after another, carries from one setup to
// the next: the answer about an existing report file, so that the setups
// write one report between them instead of each replacing the last, and the
// closing message about the setups that failed.

#include <string>
#include <vector>

namespace tarnwell {

struct Setup;
class OperationRunner;
class Report;

// Before a setup's operation: a report file that is not there yet is begun
// (overwrite); an existing one keeps the run's answer. "Disable output"
// stays as it is.
void ChooseReportFileModeForSetup(OperationRunner& runner, const Setup& setup);
// After a setup's operation ran: the setups that follow add to the report
// that it began.
void ContinueReportAfterSetup(OperationRunner& runner);

struct SetupFailure {
    std::string setupFile;
    std::string description;
};

// Writes why a setup's backup was not performed into the report window and,
// unless output to it is disabled, into `reportSetup`'s report file, begun or
// added to as the run's answer says (the setups that follow add to it).
// `dateTime` heads and closes that entry of the file.
void ReportSetupFailure(OperationRunner& runner, Report& report, const Setup& reportSetup,
                        const SetupFailure& failure, const std::string& dateTime);

// "The following setup file produced an error", a line break, "and that
// <operation> was not performed:" (for several: files, those, <operation>s,
// were), an empty line, then per failure the setup file, " --- ", the
// description and a line break. "" without failures.
std::string SetupFailuresMessage(const std::vector<SetupFailure>& failures,
                                 const std::string& operation);

}  // namespace tarnwell
