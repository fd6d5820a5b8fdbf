#pragma once
// The report window: the running operation's text box, progress labels and
// its Pause/Continue, Copy and Cancel/Close buttons. It shows what the core's
// Report decides (ReportView) and hands the buttons to the operation's
// ReportControls. Its place follows the main window, in twips; it keeps the
// size it has once shown, and its controls follow that size.

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <string>

#include "report/ReportView.h"

class QCheckBox;
class QEventLoop;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tarnwell {
class Clock;
class ReportControls;
}  // namespace tarnwell

namespace tarnwell::ui {

class ReportWindow : public QWidget, public ReportView {
    Q_OBJECT

  public:
    // A window of its own, owned by `mainWindow`, which it is placed by.
    // Waits (the pause before a full text box is emptied) go through `clock`.
    ReportWindow(QWidget* mainWindow, Clock& clock);
    ~ReportWindow() override;

    // The buttons' protocol of the operation about to run; nullptr once that
    // operation's controls are gone. "Suppress display of report" starts
    // unchecked for every operation.
    void AttachControls(ReportControls* controls);
    // Set while "List included subfolders" runs: the window then comes up
    // below that button instead of below the target folder box.
    void SetListing(bool listing);

    // "Display report screen": the last report again, or program text 111
    // (titled with the button's caption) when there is none.
    void ShowLastReport(bool suppressDetailedReports);

    // The report text as shown, and its length in characters.
    QString Text() const;
    std::size_t TextLength() const { return textLength_; }

    // ReportView.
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
    // Runs pending window events, at most every 20 ms.
    void PumpEvents() override;
    // The progress bar and its line below the buttons, and the percentage
    // before the window's caption.
    void ShowProgress(const RunProgress& progress) override;
    void EndProgress() override;
    bool ShowsProgress() const override { return true; }

    // Places the window's top `top` twips below the main window's top and
    // makes it `height` twips high, or keeps it higher once it has been shown.
    void ResizeForm(int top, int height);
    void SetReportButtons(const ReportButtons& buttons);

    QPlainTextEdit* const txbText;
    QLabel* const lblSourceDirpath;
    QLabel* const lblTargetDirpath;
    QLabel* const Label1;
    QLabel* const lblFileName;
    QLabel* const lblBytesCopied;
    QLabel* const lblFreeSpace;
    QPushButton* const cmdPauseContinue;
    QPushButton* const cmdCopyToClipboard;
    QPushButton* const cmdCancelClose;
    QCheckBox* const chkSuppressDisplayOfReport;
    QProgressBar* const barProgress;
    QLabel* const lblProgress;

  signals:
    // "Cancel operation" was pressed, or the close box (which cancels an
    // operation when one runs).
    void operationCancelled();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

  private:
    void OnLoad();
    void OnActivate();
    void OnUnload();
    void OnPauseContinueClicked();
    void OnCancelCloseClicked();
    void OnCopyToClipboardClicked();
    void OnTextClicked();
    void OnSuppressDisplayOfReportToggled();

    QLabel* LabelOf(ProgressLabel label) const;
    // Puts the label texts set since they were last shown into the labels.
    void ShowPendingLabels();
    // The report's text as the text box shows it (line ends as "\n").
    QString DisplayText(std::string_view text);
    void CreateLayout();
    void SetCopyCaption(int textId);
    // Ends the pause's event loop once the operation is no longer paused.
    void EndPauseIfContinued();
    void CaretToEnd();

    QWidget* const mainWindow_;
    Clock& clock_;
    ReportControls* controls_ = nullptr;
    bool listing_ = false;
    // Set once the window has been shown and sized: later showings keep its size.
    bool sized_ = false;
    QEventLoop* pauseLoop_ = nullptr;
    QElapsedTimer pumpTimer_;
    std::size_t textLength_ = 0;
    // The caption the operation set, without the percentage.
    QString caption_;
    bool pendingCarriageReturn_ = false;
    // The progress labels' texts as the operation sets them, put into the
    // labels only when window events run next (the pump, a question, a
    // pause): a label's new text costs a layout, and an operation sets
    // some for every file.
    static constexpr std::size_t kLabelCount =
        static_cast<std::size_t>(ProgressLabel::FreeSpace) + 1;
    std::array<std::string, kLabelCount> labelTexts_;
    std::array<bool, kLabelCount> labelPending_{};
    bool labelsPosted_ = false;  // an event that shows them is on its way
};

}  // namespace tarnwell::ui
