#pragma once
// Runs the tree operations on the current setup: backups, the backup-state
// check, the listing and the file-existence test. Owns the run record; talks
// to people only through the OperationHost and the Report.

#include <cstdint>
#include <string>

#include "engine/RunRecord.h"

namespace tarnwell {

struct Setup;
class OperationHost;
class Report;
class Clock;
class DiskSpaceQuery;

// Result codes of RunOperation.
enum RunResult : std::int16_t {
    kRunDone = 0,
    kRunReportFileFirst = -1,
    kRunReportFileCancelled = -2,
    kRunNothingToDo = -101,
    kRunNoFiles = -102,
    kRunNoMatchingFiles = -103,
    kRunTargetNotSpecified = -104,
    kRunTargetMissing = -105,
    kRunTargetWriteProtected = -106,
};

class OperationRunner {
public:
    OperationRunner(Setup& setup, OperationHost& host, Report& report, Clock& clock,
                    DiskSpaceQuery& disk);

    // The kind the next RunOperation runs; set by the command that starts it.
    OperationKind kind = OperationKind::None;
    // Set for a whole run started without a person (command line): no
    // report-file question, no confirmation, no pause, no decision windows.
    bool unattendedRun = false;
    // Set by the multiple backup while it runs several setups.
    bool multipleBackupInProgress = false;
    bool confirmEachSetup = false;
    // Skips the existing-report-file question (the mode below is used as is).
    bool skipReportFileQuestion = false;
    // The existing-report-file answer (1 overwrite, 2 append, 3 disable, 4 cancel).
    std::int16_t reportFileMode = 0;

    // Runs the operation of `kind`. With `unattended`, failed checks return
    // their code and `message` instead of showing a message box.
    std::int16_t RunOperation(bool unattended, std::string& message);

    RunRecord& Record() { return record_; }
    const RunRecord& Record() const { return record_; }
    // Cancels the running operation at its next check (report window's Cancel).
    void Cancel() { record_.Cancelled = true; }

private:
    Setup& setup_;
    OperationHost& host_;
    Report& report_;
    Clock& clock_;
    DiskSpaceQuery& disk_;
    RunRecord record_;
};

}  // namespace tarnwell
