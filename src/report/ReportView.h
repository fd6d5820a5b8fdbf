#pragma once
// What the report window shows while an operation runs. The desktop program
// draws it; the command-line program prints the text to standard output;
// tests record it. The report model (Report) decides what changes, the view
// only shows it.

#include <string>
#include <string_view>

#include "report/RunProgress.h"

namespace tarnwell {

enum class ProgressLabel {
    SourceFolder,  // "Source folder: ..."
    TargetFolder,  // "Target folder:  ..."
    FileCaption,   // "File now being copied: "
    FileName,      // the file being processed
    BytesCopied,   // "Copied: ... in N files"
    FreeSpace,     // free space on the target's file system
};

struct ReportButtons {
    bool showCopy = false;
    bool showPause = false;
    std::string pauseCaption;
    bool showCancel = false;
    std::string cancelCaption;
    // "Suppress display of report": offered while a backup or delete is paused.
    bool showSuppressCheck = false;

    bool operator==(const ReportButtons&) const = default;
};

class ReportView {
  public:
    virtual ~ReportView() = default;

    // The text box: text was appended at its end ...
    virtual void TextAppended(std::string_view text) = 0;
    // ... or it was cut back, emptied or replaced as a whole.
    virtual void TextReset(const std::string& text) = 0;

    virtual void SetCaption(const std::string& caption) = 0;
    // An empty text clears the label; hidden labels are shown when set.
    virtual void SetLabel(ProgressLabel label, const std::string& text) = 0;
    virtual void HideLabel(ProgressLabel label) = 0;
    virtual void SetButtons(const ReportButtons& buttons) = 0;
    // Shows the window (non-modal) and brings it to the front.
    virtual void ShowWindow() = 0;
    // The report has grown beyond a few lines: give it the tall layout.
    virtual void EnlargeForLongReport() = 0;
    // The full text box is about to be emptied: keep the notice on screen for
    // this long, with the Pause button hidden (the window blocks; a headless
    // view need not wait).
    virtual void HoldBeforeEmptying(int seconds) = 0;
    // The operation pauses (after the first copy, or the Pause button): returns
    // when the user continues or cancels (ReportControls::Paused() turns
    // false). A headless view returns at once.
    virtual void HoldForPause() = 0;
    // Lets pending window events run (Pause, Cancel, ...).
    virtual void PumpEvents() = 0;
    // How far the walk has come; EndProgress when it has ended. A view
    // without a progress display ignores both.
    virtual void ShowProgress(const RunProgress&) {}
    virtual void EndProgress() {}
    // Whether the view shows the progress: only then is what the setup
    // includes counted during the walk, on a thread of its own.
    virtual bool ShowsProgress() const { return false; }
};

}  // namespace tarnwell
