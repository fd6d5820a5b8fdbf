#pragma once
// Messages and questions of the command-line program. Messages go to standard
// error. A question is asked on the terminal when standard input is one;
// otherwise it takes the answer that does no harm (No: go on after an error,
// do not skip files), since nobody is there to answer.

#include <cstdio>

#include "engine/OperationHost.h"

namespace tarnwell::cli {

class CliHost final : public OperationHost {
  public:
    CliHost(std::FILE* in, std::FILE* err, bool interactive, ReportFileAnswer existingReportFile)
        : in_(in), err_(err), interactive_(interactive), existingReportFile_(existingReportFile) {}

    MessageAnswer Ask(const Message& message) override;
    void Beep(int, int) override {}

    // Never asked in a run without a person; leaving the file as it is is harmless.
    OlderFileAnswer AskOlderFile(const std::string&, const std::string&) override {
        return OlderFileAnswer::Skip;
    }
    ReportFileAnswer AskExistingReportFile() override { return existingReportFile_; }
    // A run without a person is confirmed on its command line (delete needs --yes).
    bool ConfirmOperation(OperationKind, const Setup&, bool, const IncludedCount*) override {
        return true;
    }
    void SpecifyReportFile(Setup&) override {}

  private:
    MessageAnswer AskOnTerminal(const Message& message);

    std::FILE* in_;
    std::FILE* err_;
    bool interactive_;
    ReportFileAnswer existingReportFile_;
};

}  // namespace tarnwell::cli
