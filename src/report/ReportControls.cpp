/*
 * Moves the report window's buttons through running, paused, finished and cancelled phases. Each
 * Press method updates paused_ and the run's flags, which are held by reference, then stores a
 * button set and pushes it to the view in the same step. PressCancelClose later tells the phases
 * apart by the stored cancel caption.
 */
#include "report/ReportControls.h"

#include "report/Report.h"
#include "setup/ProgramText.h"

namespace tarnwell {
namespace {

constexpr int kStartPauseTextId = 44;
constexpr int kCloseTextId = 58;
constexpr std::string_view kCountingFiles = "Counting files ... ";
const std::string kCancelOperation = "Cancel operation";

}  // namespace

ReportButtons RunningButtons(const std::string& pauseCaption) {
    ReportButtons buttons;
    buttons.showPause = true;
    buttons.pauseCaption = pauseCaption;
    return buttons;
}

ReportButtons PausedButtons(bool showCopy, bool offerSuppressCheck) {
    ReportButtons buttons;
    buttons.showCopy = showCopy;
    buttons.showPause = true;
    buttons.pauseCaption = "Continue";
    buttons.showCancel = true;
    buttons.cancelCaption = kCancelOperation;
    buttons.showSuppressCheck = offerSuppressCheck;
    return buttons;
}

ReportButtons FinishedButtons() {
    ReportButtons buttons;
    buttons.showCopy = true;
    buttons.showCancel = true;
    buttons.cancelCaption = GetText(kCloseTextId);
    return buttons;
}

ReportControls::ReportControls(Report& report, bool& cancelled, bool& suppressDetails)
    : report_(report), cancelled_(cancelled), suppressDetails_(suppressDetails) {}

void ReportControls::ShowRunning() {
    paused_ = false;
    SetButtons(RunningButtons(GetText(kStartPauseTextId)));
}

void ReportControls::ShowFinished() {
    paused_ = false;
    SetButtons(FinishedButtons());
}

void ReportControls::PressPause() {
    SetButtons(PausedButtons(!report_.suppressDetailedReports, offerSuppressCheck));
    // The trailing "Counting files ... " is cut by its length, which equals its character count
    // because the text is plain ASCII.
    if (report_.TextEndsWith(kCountingFiles))
        report_.CutTextTo(report_.TextLength() - kCountingFiles.size());
    paused_ = true;
    report_.View().HoldForPause();
    // HoldForPause may return while the controls are still paused, as a view that does not block
    // does. Continuing then keeps the current suppress-details value.
    if (paused_) PressContinue(suppressDetails_);
}

void ReportControls::PressContinue(bool suppressDisplayOfReport) {
    paused_ = false;
    SetButtons(RunningButtons("Pause"));
    suppressDetails_ = suppressDisplayOfReport;
}

bool ReportControls::PressCancelClose() {
    paused_ = false;
    // Only the paused phase's cancel button carries "Cancel operation". Any other caption, such as
    // the finished caption or "Close", means the window is to be hidden.
    if (buttons_.cancelCaption != kCancelOperation) return true;
    cancelled_ = true;
    ReportButtons buttons = buttons_;
    buttons.cancelCaption = "Close";
    buttons.showPause = false;
    buttons.showSuppressCheck = false;
    SetButtons(buttons);
    return false;
}

void ReportControls::CloseBox() {
    paused_ = false;
    cancelled_ = true;
}

void ReportControls::SetButtons(const ReportButtons& buttons) {
    buttons_ = buttons;
    report_.View().SetButtons(buttons);
}

}  // namespace tarnwell
