#pragma once
// The report window of the command-line program: the report text goes to
// standard output line by line as the operation writes it. A line is printed
// once it is complete, so temporary notices that the operation removes again
// never reach the terminal; the window-only waits and pauses do not wait.

#include <cstdio>
#include <string>

#include "report/SilentReportView.h"

namespace tarnwell::cli {

class StdoutReportView final : public SilentReportView {
  public:
    explicit StdoutReportView(std::FILE* out = stdout) : out_(out) {}
    ~StdoutReportView() override { Finish(); }

    void TextAppended(std::string_view text) override;
    void TextReset(const std::string& text) override;
    // Prints a last line that has not been ended.
    void Finish();

  private:
    void PrintCompleteLines();

    std::FILE* out_;
    std::string pending_;  // text after the last printed line end
};

}  // namespace tarnwell::cli
