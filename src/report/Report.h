#pragma once
// The report of the running operation: the single writer of report text, to
// the report window's text box (through ReportView) and to the report file.
// Keeps the text box's text and length itself so it never has to ask the view.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwell {

class ReportView;
class Interaction;
class DiskSpaceQuery;

enum class ReportFileOpen { Overwrite = 1, Append = 2 };

class Report {
  public:
    // Characters the text box holds before it is emptied, and the length
    // beyond which the window is enlarged.
    static constexpr std::size_t kTextBoxLimit = 61440;
    static constexpr std::size_t kReportGrowLength = 500;

    Report(ReportView& view, Interaction& interaction, DiskSpaceQuery& disk);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    ReportView& View() { return view_; }

    // Writes text (and CR LF when endLine) to the report file, when one is
    // open, and to the text box, applying the disk-full and full-box rules.
    void Output(std::string_view text, bool endLine);

    // The text box.
    const std::string& Text() const { return text_; }
    std::size_t TextLength() const { return textLength_; }  // in characters
    bool TextEndsWith(std::string_view tail) const;
    // Appends to the window only (indentation that must not reach the file).
    void AppendToWindowOnly(std::string_view text);
    // Cuts the text back to its first `characters` characters.
    void CutTextTo(std::size_t characters);
    void ClearText();

    // The report file, opened for writing anew or for appending (a file already
    // open is closed first); a new file is created 0600. Only a regular file is
    // written: a link, FIFO or device there is refused, never written through
    // or waited on. False when it cannot be opened, with the reason in
    // OpenFailure(). Every Output reaches the file at once (no buffer), so the
    // free-space test sees it. Only backups and deletions open one; listings
    // and checks never do.
    bool OpenReportFile(const std::string& path, ReportFileOpen mode);
    const std::string& OpenFailure() const { return openFailure_; }
    // Heading line "Current date/time: <dateTime>"; in append mode preceded,
    // in the file only, by a hyphen row as long as the heading (the window
    // keeps the text it had).
    void WriteHeading(const std::string& dateTime, bool append);
    // The closing line (CR LF, "Current date/time: <dateTime>", CR LF), written
    // through Output while the file is still open.
    void WriteClosingLine(const std::string& dateTime);
    // Flushes the file to its disk and closes it; a failure is shown like a
    // failed write. Harmless when no file is open.
    void CloseReportFile();
    bool ReportToFile() const { return fd_ >= 0; }
    // True once Output stopped writing the file because its disk was full;
    // the caller then disables output to the report file in the setup.
    bool DiskFullStopped() const { return diskFullStopped_; }
    // True once a write to the report file (or its flush or close) failed for
    // another reason; the failure was shown once and the file closed.
    bool FileWriteFailed() const { return fileWriteFailed_; }
    // Either of the two: the report file of this run is incomplete, which
    // makes the run a failure.
    bool FileIncomplete() const { return diskFullStopped_ || fileWriteFailed_; }

    // State the operations set.
    bool suppressDetailedReports = false;  // the window is never enlarged
    bool closingSummary = false;           // "[snip]" rule when the box is full
    bool textBoxFull = false;
    int fullWaitSeconds = 15;
    std::string pendingFolderLine;

  private:
    bool DiskFullFor(std::string_view text);
    void StopForFullDisk();
    void WriteToFile(std::string_view text);
    void FailWriting(int error);
    void EmptyFullTextBox();
    void AppendToTextBox(std::string_view text);

    ReportView& view_;
    Interaction& interaction_;
    DiskSpaceQuery& disk_;
    std::string text_;
    std::size_t textLength_ = 0;
    int fd_ = -1;
    std::string filePath_;
    std::string openFailure_;
    bool diskFullStopped_ = false;
    bool fileWriteFailed_ = false;
};

}  // namespace tarnwell
