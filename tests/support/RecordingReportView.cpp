/*
 * Each override updates the mirrored state and appends exactly one entry to events. TextAppended,
 * HoldBeforeEmptying, HoldForPause and PumpEvents then call the test's hook, if set, after
 * recording the call.
 */
#include "support/RecordingReportView.h"

#include <algorithm>

namespace tarnwell::test {

// The hook runs after the append is recorded, so it already sees the new text.
void RecordingReportView::TextAppended(std::string_view appended) {
    text += appended;
    events.push_back("append " + std::string(appended));
    if (onTextAppended) onTextAppended();
}

// A reset replaces the whole mirrored text.
void RecordingReportView::TextReset(const std::string& newText) {
    text = newText;
    resets.push_back(newText);
    events.push_back("reset " + newText);
}

void RecordingReportView::SetCaption(const std::string& newCaption) {
    caption = newCaption;
    events.push_back("caption " + newCaption);
}

// Setting a label also removes it from hiddenLabels.
void RecordingReportView::SetLabel(ProgressLabel label, const std::string& labelText) {
    labels[label] = labelText;
    std::erase(hiddenLabels, label);
    events.push_back("label");
}

// Each label is listed as hidden at most once, but the event is logged on every call.
void RecordingReportView::HideLabel(ProgressLabel label) {
    if (std::find(hiddenLabels.begin(), hiddenLabels.end(), label) == hiddenLabels.end())
        hiddenLabels.push_back(label);
    events.push_back("hide label");
}

void RecordingReportView::SetButtons(const ReportButtons& newButtons) {
    buttons.push_back(newButtons);
    events.push_back("buttons");
}

void RecordingReportView::ShowWindow() {
    ++shows;
    events.push_back("show");
}

void RecordingReportView::EnlargeForLongReport() {
    ++enlargements;
    events.push_back("enlarge");
}

void RecordingReportView::HoldBeforeEmptying(int seconds) {
    emptyingHolds.push_back(seconds);
    events.push_back("hold " + std::to_string(seconds));
    if (onHoldBeforeEmptying) onHoldBeforeEmptying(seconds);
}

void RecordingReportView::HoldForPause() {
    ++pauseHolds;
    events.push_back("pause");
    if (onHoldForPause) onHoldForPause();
}

void RecordingReportView::PumpEvents() {
    ++pumps;
    events.push_back("pump");
    if (onPumpEvents) onPumpEvents();
}

// A label counts as shown only if it was set at least once and is not hidden.
bool RecordingReportView::LabelShown(ProgressLabel label) const {
    return labels.contains(label) &&
           std::find(hiddenLabels.begin(), hiddenLabels.end(), label) == hiddenLabels.end();
}

}  // namespace tarnwell::test
