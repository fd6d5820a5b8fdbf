#pragma once
// The host of an operation that nobody watches (a check in the background):
// nothing is shown, every question gets the answer that does no harm, and
// nothing is confirmed that would change a file.

#include "engine/OperationHost.h"

namespace tarnwell {

class QuietOperationHost final : public OperationHost {
  public:
    MessageAnswer Ask(const Message& message) override { return HarmlessAnswer(message.buttons); }
    void Beep(int, int) override {}
    OlderFileAnswer AskOlderFile(const std::string&, const std::string&) override {
        return OlderFileAnswer::Skip;
    }
    ReportFileAnswer AskExistingReportFile() override { return ReportFileAnswer::Cancel; }
    bool ConfirmOperation(OperationKind, const Setup&, bool, const IncludedCount*) override {
        return false;
    }
    void SpecifyReportFile(Setup&) override {}
};

}  // namespace tarnwell
