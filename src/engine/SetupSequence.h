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

// "The following setup file produced an error", a line break, "and that
// <operation> was not performed:" (for several: files, those, <operation>s,
// were), an empty line, then per failure the setup file, " --- ", the
// description and a line break. "" without failures.
std::string SetupFailuresMessage(const std::vector<SetupFailure>& failures,
                                 const std::string& operation);

}  // namespace tarnwell
