#pragma once
// Runs the chosen operation on one setup file after another, as the multiple
// backup does: each file is loaded in its multiple-backup form and run
// unattended; files that fail to load or stop at a check are collected.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "engine/OperationRunner.h"
#include "engine/SetupSequence.h"
#include "report/Report.h"
#include "setup/Setup.h"

namespace tarnwell {
class Clock;
class OperationHost;
class ReportView;
class SettingsStore;
}  // namespace tarnwell

namespace tarnwell::cli {

class SetupRun {
  public:
    // A backup that ends well is noted in `store` (LastGoodBackup.h).
    SetupRun(const CliOptions& options, OperationHost& host, ReportView& view, Clock& clock,
             SettingsStore& store);

    void Run(const std::string& setupFile);
    // The multiple backup's closing message, when any setup failed.
    void ReportFailures(std::FILE* err) const;
    // 0 all ran without errors; 1 ran with errors; 2 a setup failed.
    int ExitStatus() const;

  private:
    const CliOptions& options_;
    OperationHost& host_;
    Clock& clock_;
    SettingsStore& store_;
    Setup setup_;
    Report report_;
    OperationRunner runner_;
    std::vector<SetupFailure> failures_;
    bool errorsCounted_ = false;
};

}  // namespace tarnwell::cli
