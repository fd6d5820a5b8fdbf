// "Do all backups for selected setups": one question about an existing report
// file for the whole run, then the backup of each ticked setup file in turn,
// and the setup files that failed in one message at the end.

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

#include "engine/SetupSequence.h"
#include "platform/Interaction.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"
#include "ui/MultipleBackupWindow.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {

// Nothing runs unless at least one row is ticked; otherwise a notice titled with the button's
// caption is shown and the window stays open. The report file question is asked once here for the
// whole run, and declining it leaves the window as it was.
void MultipleBackupWindow::OnMultipleBackupClicked() {
    const std::string caption = PlainCaption(cmdMultipleBackup->text()).toStdString();
    if (std::none_of(chkDoSetup.begin(), chkDoSetup.end(),
                     [](const QCheckBox* box) { return box->isChecked(); })) {
        const Message notice = Notice("No setup has been selected.", caption, MessageIcon::None);
        Dialogs::ShowMessage(this, notice);
        return;
    }
    if (!mainWindow_.AskReportFileForMultipleBackup()) return;

    // The backups change what the figures describe.
    StopStatusChecks();
    // The window stays hidden while the main window runs each backup between
    // StartMultipleBackupRun and EndMultipleBackupRun. Failures are listed only when the program
    // is not ending, and the window closes either way.
    hide();
    mainWindow_.StartMultipleBackupRun();
    RunTickedRows();
    mainWindow_.EndMultipleBackupRun();
    if (!programEnding_) ShowFailures();
    close();
}

// Runs the ticked rows in row order and stores each row's result from MultipleBackup in results_.
// It stops early when the program is ending or CancelRequested is set. It also stops when a backup
// was cancelled, a ticked row still follows and the user answers Yes. Both cancel flags are
// cleared, so the next row or run starts without them.
void MultipleBackupWindow::RunTickedRows() {
    CancelRequested = false;
    // Rows that are not run this time, including those after an early stop, keep 0 and so are not
    // reported by ShowFailures.
    std::fill(results_.begin(), results_.end(), 0);
    const bool confirmEach = chkConfirmEach->isChecked();
    for (int row = 0; row < static_cast<int>(chkDoSetup.size()); ++row) {
        if (!chkDoSetup[row]->isChecked()) continue;
        results_[row] = mainWindow_.MultipleBackup(names_[row], errDescriptions_[row], confirmEach);
        if (programEnding_) return;
        if (CancelRequested) {
            CancelRequested = false;
            return;
        }
        if (mainWindow_.OperationCancelled) {
            mainWindow_.OperationCancelled = false;
            // A cancelled backup on the last ticked row asks nothing, since nothing is left to
            // stop; answering No goes on with the next ticked row.
            if (TickedRowFollows(row) && AskToTerminate()) return;
        }
    }
}

// Looks only at the rows after `row`; for the last row that range is empty and the result is
// false.
bool MultipleBackupWindow::TickedRowFollows(int row) const {
    return std::any_of(chkDoSetup.begin() + row + 1, chkDoSetup.end(),
                       [](const QCheckBox* box) { return box->isChecked(); });
}

bool MultipleBackupWindow::AskToTerminate() {
    const Message question =
        YesNoQuestion("Do you wish to terminate this multiple backup operation?",
                      "Cancel operation?", MessageAnswer::Yes);
    // Yes is the default answer. The question belongs to the main window because this window is
    // hidden during the run.
    return Dialogs::ShowMessage(&mainWindow_, question) == MessageAnswer::Yes;
}

// Gathers the name and error description of each row whose result is not 0, in row order, into a
// single exclamation notice. No message appears when every row returned 0.
void MultipleBackupWindow::ShowFailures() const {
    std::vector<SetupFailure> failures;
    for (std::size_t row = 0; row < results_.size(); ++row) {
        if (results_[row] != 0) failures.push_back({names_[row], errDescriptions_[row]});
    }
    if (failures.empty()) return;
    const Message failure =
        Notice(SetupFailuresMessage(failures, "backup operation"),
               PlainCaption(cmdMultipleBackup->text()).toStdString(), MessageIcon::Exclamation);
    Dialogs::ShowMessage(&mainWindow_, failure);
}

}  // namespace tarnwell::ui
