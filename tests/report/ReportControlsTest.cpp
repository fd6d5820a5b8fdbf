/*
 * Drives ReportControls against a recording view, scripted interaction and fake disk, and checks
 * the button sets it shows while running, paused, cancelled and finished. The view's
 * onHoldForPause callback runs while PressPause is holding, so a test presses Continue, Cancel or
 * the close box from inside the pause, as a user would. The controls write through to the
 * fixture's cancelled and suppressDetails flags, which the tests read once the pause has ended.
 */
#include <gtest/gtest.h>

#include "report/Report.h"
#include "report/ReportControls.h"
#include "setup/ProgramText.h"
#include "support/FakeDiskSpace.h"
#include "support/RecordingReportView.h"
#include "support/ScriptedInteraction.h"

namespace tarnwell {
namespace {

using test::FakeDiskSpace;
using test::RecordingReportView;
using test::ScriptedInteraction;

class ReportControlsTest : public ::testing::Test {
  protected:
    RecordingReportView view;
    ScriptedInteraction interaction;
    FakeDiskSpace disk;
    Report report{view, interaction, disk};
    bool cancelled = false;
    bool suppressDetails = false;
    // Declared last because it takes the report and both flags above it, and members are
    // initialised in declaration order.
    ReportControls controls{report, cancelled, suppressDetails};
};

TEST_F(ReportControlsTest, PauseDropsCountingNoticeAndContinueTakesOverSuppress) {
    controls.offerSuppressCheck = true;
    controls.ShowRunning();
    EXPECT_EQ(view.LastButtons(), RunningButtons(GetText(44)));
    report.Output("Folder 1", true);
    // This piece has no line end, so it is the unfinished counting notice that the pause removes.
    // Only the ten characters of "Folder 1\r\n" remain.
    report.Output("Counting files ... ", false);

    ReportButtons whilePaused;
    // Runs during the pause. The buttons are captured while paused, then Continue with the
    // suppress check ticked ends the hold and sets suppressDetails.
    view.onHoldForPause = [&] {
        EXPECT_TRUE(controls.Paused());
        whilePaused = view.LastButtons();
        controls.PressContinue(true);
    };
    controls.PressPause();

    EXPECT_EQ(view.pauseHolds, 1);
    EXPECT_EQ(whilePaused, PausedButtons(true, true));
    EXPECT_EQ(report.Text(), "Folder 1\r\n");
    EXPECT_EQ(view.text, "Folder 1\r\n");
    EXPECT_EQ(report.TextLength(), 10u);
    EXPECT_FALSE(controls.Paused());
    EXPECT_TRUE(suppressDetails);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(view.LastButtons(), RunningButtons("Pause"));
}

TEST_F(ReportControlsTest, PausedButtonsFollowOperationAndSuppressedReports) {
    const struct {
        bool offerSuppressCheck;
        bool suppressDetailedReports;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        controls.offerSuppressCheck = c.offerSuppressCheck;
        report.suppressDetailedReports = c.suppressDetailedReports;
        controls.PressPause();  // the recording view does not hold: continues at once
        // Each pause sets the paused buttons and then the running ones, so the paused set is the
        // one before last.
        const ReportButtons paused = view.buttons[view.buttons.size() - 2];
        EXPECT_EQ(paused.showSuppressCheck, c.offerSuppressCheck);
        EXPECT_EQ(paused.showCopy, !c.suppressDetailedReports);
        EXPECT_EQ(paused.pauseCaption, "Continue");
        EXPECT_EQ(paused.cancelCaption, "Cancel operation");
        EXPECT_FALSE(controls.Paused());
        EXPECT_EQ(view.LastButtons(), RunningButtons("Pause"));
    }
    // Nothing presses Continue here, so suppressDetails keeps its starting value through every
    // case.
    EXPECT_FALSE(suppressDetails);
}

TEST_F(ReportControlsTest, CancelWhilePausedEndsPauseAndLeavesClose) {
    controls.offerSuppressCheck = true;
    controls.ShowRunning();
    bool closeWindow = true;
    // Cancel pressed while paused returns false, so the window stays open to show the report.
    view.onHoldForPause = [&] { closeWindow = controls.PressCancelClose(); };
    controls.PressPause();

    EXPECT_FALSE(closeWindow);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(controls.Paused());
    const ReportButtons buttons = view.LastButtons();
    EXPECT_FALSE(buttons.showPause);
    EXPECT_FALSE(buttons.showSuppressCheck);
    EXPECT_TRUE(buttons.showCancel);
    EXPECT_EQ(buttons.cancelCaption, "Close");
    EXPECT_TRUE(buttons.showCopy);

    // "Close" only hides the window.
    const std::size_t buttonChanges = view.buttons.size();
    // Pressed again, now captioned Close, the button returns true and sets no new buttons.
    EXPECT_TRUE(controls.PressCancelClose());
    EXPECT_EQ(view.buttons.size(), buttonChanges);
}

TEST_F(ReportControlsTest, FinishedOperationOffersCopyAndClose) {
    controls.ShowFinished();
    EXPECT_EQ(view.LastButtons(), FinishedButtons());
    EXPECT_TRUE(controls.PressCancelClose());
    EXPECT_FALSE(cancelled);
}

TEST_F(ReportControlsTest, CloseBoxCancelsTheRun) {
    // The window's close box during the pause both cancels the run and releases the hold.
    view.onHoldForPause = [&] { controls.CloseBox(); };
    controls.PressPause();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(controls.Paused());
}

}  // namespace
}  // namespace tarnwell
