#pragma once
// The report window's buttons while an operation runs: their phases (running,
// paused, finished, cancelled) and the pause/continue/cancel protocol. The
// window's handlers call Press...; the operation reads the run's Cancelled and
// SuppressDetails flags between report lines.

#include <string>

#include "report/ReportView.h"

namespace tarnwell {

class Report;

// Pause shown with `pauseCaption`; copy and cancel hidden (an operation is
// cancelled by pausing it first).
ReportButtons RunningButtons(const std::string& pauseCaption);
// Continue and "Cancel operation"; copy unless detailed reports are
// suppressed; the suppress check box for backups and deletions.
ReportButtons PausedButtons(bool showCopy, bool offerSuppressCheck);
// Copy, and the cancel button captioned with program text 58 (close).
ReportButtons FinishedButtons();

class ReportControls {
  public:
    // `cancelled` and `suppressDetails` are the run's flags, changed here.
    ReportControls(Report& report, bool& cancelled, bool& suppressDetails);

    // Set for backups and deletions: the paused phase offers "Suppress
    // display of report".
    bool offerSuppressCheck = false;

    // The running phase at the start of an operation (Pause with program text 44).
    void ShowRunning();
    void ShowFinished();

    // Pause: paused buttons, a trailing "Counting files ... " removed from the
    // text, then held in the view until Continue or Cancel. A view that does
    // not hold (headless) continues at once.
    void PressPause();
    // Continue: running again with "Pause"; the suppress check box's value
    // becomes the run's SuppressDetails.
    void PressContinue(bool suppressDisplayOfReport);
    // "Cancel operation" cancels the run and leaves only "Close" (false);
    // "Close" returns true: the window is to be hidden.
    bool PressCancelClose();
    // The window's close box: cancels the run.
    void CloseBox();

    bool Paused() const { return paused_; }
    const ReportButtons& Buttons() const { return buttons_; }

  private:
    void SetButtons(const ReportButtons& buttons);

    Report& report_;
    bool& cancelled_;
    bool& suppressDetails_;
    bool paused_ = false;
    ReportButtons buttons_;
};

}  // namespace tarnwell
