#pragma once
// A report view that shows nothing: every call is ignored. Views without a
// window (the headless program's, a background check's) take it as their
// base and override only what they do.

#include <string>
#include <string_view>

#include "report/ReportView.h"

namespace tarnwell {

class SilentReportView : public ReportView {
  public:
    void TextAppended(std::string_view) override {}
    void TextReset(const std::string&) override {}
    void SetCaption(const std::string&) override {}
    void SetLabel(ProgressLabel, const std::string&) override {}
    void HideLabel(ProgressLabel) override {}
    void SetButtons(const ReportButtons&) override {}
    void ShowWindow() override {}
    void EnlargeForLongReport() override {}
    void HoldBeforeEmptying(int) override {}
    void HoldForPause() override {}
    void PumpEvents() override {}
};

}  // namespace tarnwell
