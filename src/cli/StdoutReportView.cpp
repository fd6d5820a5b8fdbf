#include "cli/StdoutReportView.h"

namespace tarnwell::cli {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The part of `text` after its last line end.
std::string_view LastLine(std::string_view text) {
    const auto end = text.rfind(kLineEnd);
    return end == std::string_view::npos ? text : text.substr(end + kLineEnd.size());
}

}  // namespace

void StdoutReportView::TextAppended(std::string_view text) {
    pending_.append(text);
    PrintCompleteLines();
}

void StdoutReportView::TextReset(const std::string& text) {
    // A cut-back keeps the start of the unfinished line; emptying the box or
    // replacing it with a notice drops what was not printed yet.
    const std::string_view tail = LastLine(text);
    if (pending_.compare(0, tail.size(), tail) == 0) {
        pending_.resize(tail.size());
    } else {
        pending_.clear();
    }
}

void StdoutReportView::Finish() {
    if (pending_.empty()) return;
    pending_.append(kLineEnd);
    PrintCompleteLines();
}

void StdoutReportView::PrintCompleteLines() {
    const auto end = pending_.rfind(kLineEnd);
    if (end == std::string::npos) return;
    std::string_view lines(pending_.data(), end + kLineEnd.size());
    while (!lines.empty()) {
        const auto lineEnd = lines.find(kLineEnd);
        std::fwrite(lines.data(), 1, lineEnd, out_);
        std::fputc('\n', out_);
        lines.remove_prefix(lineEnd + kLineEnd.size());
    }
    pending_.erase(0, end + kLineEnd.size());
}

}  // namespace tarnwell::cli
