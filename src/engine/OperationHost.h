#pragma once
// Everything an operation needs from the person and the main window, beyond
// plain message boxes. The desktop program shows windows; the command-line
// program and the tests answer by policy or from a script.

#include <string>

#include "engine/RunRecord.h"
#include "platform/Interaction.h"

namespace tarnwell {

struct Setup;
class IncludedCount;

// Answers of the older/smaller-file decision window.
enum class OlderFileAnswer { Copy = 1, Skip = 2, CopyAndDisable = 3, Cancel = 4 };
// Answers of the existing-report-file window.
enum class ReportFileAnswer { Overwrite = 1, Append = 2, DisableOutput = 3, Cancel = 4 };

class OperationHost : public Interaction {
public:
    // The decision window for an older or much smaller source file.
    virtual OlderFileAnswer AskOlderFile(const std::string& title, const std::string& text) = 0;
    // The existing-report-file window ("Report file options").
    virtual ReportFileAnswer AskExistingReportFile() = 0;
    // The confirmation window before a backup or deletion; true to go ahead.
    // `overwriteBeforeDelete`: a deletion wipes each file first (false for a backup).
    // `count`: for a backup, the background count of what the setup includes,
    // which the window shows once it is complete (null for a deletion).
    virtual bool ConfirmOperation(OperationKind kind, const Setup& setup,
                                  bool overwriteBeforeDelete, const IncludedCount* count) = 0;
    // The user chose to name a report file first: let them choose one (the
    // setup's ReportFile changes when they do).
    virtual void SpecifyReportFile(Setup& setup) = 0;

    // Main-window reactions; a headless host ignores them.
    virtual void ClearSetupFileDisplay() {}
    virtual void RefreshFolderDisplays() {}
    // Disables (false) or re-enables (true) the main window's controls while
    // an operation runs.
    virtual void SetMainControlsEnabled(bool) {}
    // Shows (true) or restores (false) the "Now checking for file existence ..."
    // notice on the main window.
    virtual void ShowCheckingNotice(bool) {}
    // Sets the report window's question-showing flag while a question is up.
    virtual void SetQuestionShowing(bool) {}
};

}  // namespace tarnwell
