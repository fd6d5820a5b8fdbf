#pragma once
// A report view that records what it was asked to show. It mirrors the text
// box (appends and resets) so a test can read the text as a person would see
// it, and lets a test act during a hold or an event pump (press Cancel while
// the text box waits to be emptied, continue a pause, ...).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "report/ReportView.h"

namespace tarnwell::test {

class RecordingReportView : public ReportView {
  public:
    void TextAppended(std::string_view text) override;
    void TextReset(const std::string& text) override;
    void SetCaption(const std::string& caption) override;
    void SetLabel(ProgressLabel label, const std::string& text) override;
    void HideLabel(ProgressLabel label) override;
    void SetButtons(const ReportButtons& buttons) override;
    void ShowWindow() override;
    void EnlargeForLongReport() override;
    void HoldBeforeEmptying(int seconds) override;
    void HoldForPause() override;
    void PumpEvents() override;
    void ShowProgress(const RunProgress& shown) override { progress.push_back(shown); }
    void EndProgress() override { ++progressEnds; }
    bool ShowsProgress() const override { return true; }

    // The text box as shown.
    std::string text;
    std::vector<std::string> resets;  // every TextReset, in order
    std::string caption;
    // Label texts; a hidden label keeps its text but is listed in hiddenLabels.
    std::map<ProgressLabel, std::string> labels;
    std::vector<ProgressLabel> hiddenLabels;
    std::vector<ReportButtons> buttons;  // every SetButtons, in order
    int shows = 0;
    int enlargements = 0;
    std::vector<int> emptyingHolds;  // seconds of every HoldBeforeEmptying
    int pauseHolds = 0;
    int pumps = 0;
    // Every progress shown, and the ends of the progress display (not in events).
    std::vector<RunProgress> progress;
    int progressEnds = 0;
    // One entry per call, in order: "append <text>", "reset <text>", "caption <text>",
    // "label", "hide label", "buttons", "show", "enlarge", "hold <seconds>", "pause", "pump".
    std::vector<std::string> events;

    // Run inside the matching call, after it was recorded.
    std::function<void(int seconds)> onHoldBeforeEmptying;
    std::function<void()> onHoldForPause;
    std::function<void()> onPumpEvents;
    std::function<void()> onTextAppended;

    // The most recent buttons; default ones when none were set.
    ReportButtons LastButtons() const { return buttons.empty() ? ReportButtons{} : buttons.back(); }
    bool LabelShown(ProgressLabel label) const;
};

}  // namespace tarnwell::test
