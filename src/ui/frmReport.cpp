// The report window: its controls, and the text and labels the report shows.

#include "ui/frmReport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>

#include "ui/MainWindowPlaces.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "util/StringUtil.h"

namespace tarnwell::ui {
namespace {

// Designer positions and sizes, in twips.
constexpr int kTextLeft = 120;
constexpr int kTextTop = 900;
constexpr int kLabelHeight = 255;
constexpr int kButtonHeight = 375;
constexpr int kFileNameLeft = 2160;
constexpr int kStartWidth = 9000;
constexpr int kStartHeight = 4500;

void SetFamily(QWidget* control, const char* family) {
    QFont font = control->font();
    font.setFamily(QString::fromLatin1(family));
    control->setFont(font);
}

}  // namespace

frmReport::frmReport(QWidget* mainWindow, Clock& clock)
    : QWidget(mainWindow, Qt::Window),
      txbText(new QPlainTextEdit(this)),
      lblSourceDirpath(new QLabel(this)),
      lblTargetDirpath(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("File now being copied: "), this)),
      lblFileName(new QLabel(this)),
      lblBytesCopied(new QLabel(this)),
      lblFreeSpace(new QLabel(this)),
      cmdPauseContinue(new QPushButton(QStringLiteral("Continue"), this)),
      cmdCopyToClipboard(new QPushButton(QStringLiteral("Copy selected text to clipboard"), this)),
      cmdCancelClose(new QPushButton(QStringLiteral("Cancel operation"), this)),
      chkSuppressDisplayOfReport(new QCheckBox(QStringLiteral("Suppress display of report"), this)),
      barProgress(new QProgressBar(this)),
      lblProgress(new QLabel(this)),
      mainWindow_(mainWindow),
      clock_(clock) {
    setWindowTitle(QStringLiteral("Back up all files"));
    txbText->setReadOnly(true);
    txbText->setUndoRedoEnabled(false);
    // Events on the text area's viewport go to this window's event filter first.
    txbText->viewport()->installEventFilter(this);

    // The start size is 9000 by 4500 twips, converted to pixels for this window.
    resize(Twips::ToPixels(kStartWidth, this), Twips::ToPixels(kStartHeight, this));
    // This is 9000 - 240 - 220 = 8540 twips, so the text box's right edge is at 120 + 8540 = 8660.
    const int textWidth = kStartWidth - 2 * kTextLeft - 220;
    SetRectTwips(lblSourceDirpath, kTextLeft, 60, kStartWidth - 240, kLabelHeight);
    SetRectTwips(lblTargetDirpath, kTextLeft, 330, kStartWidth - 240, kLabelHeight);
    SetRectTwips(Label1, kTextLeft, 600, kFileNameLeft - kTextLeft, kLabelHeight);
    SetRectTwips(lblFileName, kFileNameLeft, 600, kStartWidth - 120 - kFileNameLeft, kLabelHeight);
    SetRectTwips(txbText, kTextLeft, kTextTop, textWidth, 2200);
    SetRectTwips(lblBytesCopied, kTextLeft, 3200, 6000, kLabelHeight);
    // The free-space label's right edge lines up with the text box: 8660 - 4000 = 4660 twips from
    // the left.
    SetRectTwips(lblFreeSpace, kTextLeft + textWidth - 4000, 3200, 4000, kLabelHeight);
    lblFreeSpace->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetRectTwips(cmdCopyToClipboard, kTextLeft, 3555, 3165, kButtonHeight);
    // Centred in the start width: (9000 - 1200) / 2 = 3900 twips.
    SetRectTwips(cmdPauseContinue, (kStartWidth - 1200) / 2, 3555, 1200, kButtonHeight);
    // The right edge lines up with the text box: 8660 - 2000 = 6660 twips.
    SetRectTwips(cmdCancelClose, kTextLeft + textWidth - 2000, 3555, 2000, kButtonHeight);
    // This place is temporary. ResizeForm and SetReportButtons2 later put the box 100 twips to the
    // right of the pause button.
    SetRectTwips(chkSuppressDisplayOfReport, 0, 3555, 2700, kButtonHeight);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    // The progress row stays hidden until ShowProgress places it and shows it.
    barProgress->hide();
    lblProgress->hide();

    connect(cmdPauseContinue, &QPushButton::clicked, this, [this] { cmdPauseContinue_Click(); });
    connect(cmdCancelClose, &QPushButton::clicked, this, [this] { cmdCancelClose_Click(); });
    connect(cmdCopyToClipboard, &QPushButton::clicked, this,
            [this] { cmdCopyToClipboard_Click(); });
    connect(chkSuppressDisplayOfReport, &QCheckBox::clicked, this,
            [this] { chkSuppressDisplayOfReport_Click(); });
    // Form_Load runs last, after every control exists and every connection is made.
    Form_Load();
}

frmReport::~frmReport() = default;

void frmReport::Form_Load() {
    lblFreeSpace->clear();
    lblBytesCopied->clear();
    SetFormFont(this, QStringLiteral("Arial"), false, false);
    // The buttons and the check box keep Tahoma; the text box lines up in Courier New.
    for (QWidget* button : std::initializer_list<QWidget*>{
             cmdPauseContinue, cmdCopyToClipboard, cmdCancelClose, chkSuppressDisplayOfReport}) {
        SetFamily(button, "Tahoma");
    }
    SetFamily(txbText, "Courier New");
    // The suppress box always starts unchecked and hidden. Only SetReportButtons shows it.
    chkSuppressDisplayOfReport->setChecked(false);
    chkSuppressDisplayOfReport->hide();
}

void frmReport::AttachControls(ReportControls* controls) {
    controls_ = controls;
    // Each attach unchecks the suppress box again, so a choice does not carry over from an earlier
    // run.
    chkSuppressDisplayOfReport->setChecked(false);
}

void frmReport::SetListing(bool listing) {
    listing_ = listing;
}

QString frmReport::Text() const {
    return txbText->toPlainText();
}

QString frmReport::DisplayText(std::string_view text) {
    // The bytes are decoded as local 8-bit text before the line ends are handled.
    QString shown = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    // A CR at the end of one piece and its LF at the start of the next are one line end.
    if (pendingCarriageReturn_ && !shown.startsWith(QLatin1Char('\n')))
        shown.prepend(QLatin1Char('\n'));
    // For example, the pieces "a\r" and "\nb" give "a" and then "\nb", which is one line break. If
    // the second piece were "b", a '\n' is put in front, so a CR ending one piece still ends the
    // line. A CR in the middle of a piece is dropped only where an LF follows it.
    pendingCarriageReturn_ = shown.endsWith(QLatin1Char('\r'));
    if (pendingCarriageReturn_) shown.chop(1);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

void frmReport::TextAppended(std::string_view text) {
    // textLength_ counts the raw text before DisplayText changes its line ends. It is what the
    // copy button and the report-length rules go by.
    textLength_ += static_cast<std::size_t>(CharacterCount(text));
    // This is a separate cursor, so appending does not move the user's caret or selection.
    QTextCursor end(txbText->document());
    end.movePosition(QTextCursor::End);
    end.insertText(DisplayText(text));
    // A finished line scrolls the window to it; a partial one leaves the caret alone.
    if (text.ends_with('\n')) CaretToEnd();
}

void frmReport::TextReset(const std::string& text) {
    // The pending CR is cleared, so a CR that ended the old text adds no line break to the new
    // text.
    textLength_ = static_cast<std::size_t>(CharacterCount(text));
    pendingCarriageReturn_ = false;
    txbText->setPlainText(DisplayText(text));
    CaretToEnd();
}

void frmReport::CaretToEnd() {
    QTextCursor caret = txbText->textCursor();
    caret.movePosition(QTextCursor::End);
    txbText->setTextCursor(caret);
    txbText->ensureCursorVisible();
}

void frmReport::SetCaption(const std::string& caption) {
    // The caption is kept so that ShowProgress can put the percentage in front of it and
    // EndProgress can restore the plain title.
    caption_ = QString::fromLocal8Bit(caption);
    setWindowTitle(caption_);
}

void frmReport::ShowProgress(const RunProgress& progress) {
    if (progress.totalKnown) {
        // For example, 42 gives the title "42% - " followed by the kept caption.
        const int percent = ProgressPercent(progress);
        barProgress->setRange(0, 100);
        barProgress->setValue(percent);
        setWindowTitle(QString::number(percent) + QStringLiteral("% - ") + caption_);
    } else {
        // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a value.
        barProgress->setRange(0, 0);  // moving, until the total is known
    }
    lblProgress->setText(QString::fromStdString(ProgressText(progress)));
    // The row is placed only when it first appears. Later updates change only the value and the
    // text.
    if (barProgress->isHidden()) {
        PlaceProgressRow();
        barProgress->show();
        lblProgress->show();
    }
}

void frmReport::EndProgress() {
    barProgress->hide();
    lblProgress->hide();
    lblProgress->clear();
    // Resetting clears the value, so the next run starts the bar from empty.
    barProgress->reset();
    setWindowTitle(caption_);
}

// FreeSpace, and any value not listed, falls through to lblFreeSpace.
QLabel* frmReport::LabelOf(ProgressLabel label) const {
    switch (label) {
        case ProgressLabel::SourceFolder:
            return lblSourceDirpath;
        case ProgressLabel::TargetFolder:
            return lblTargetDirpath;
        case ProgressLabel::FileCaption:
            return Label1;
        case ProgressLabel::FileName:
            return lblFileName;
        case ProgressLabel::BytesCopied:
            return lblBytesCopied;
        case ProgressLabel::FreeSpace:
            break;
    }
    return lblFreeSpace;
}

void frmReport::SetLabel(ProgressLabel label, const std::string& text) {
    QLabel* shown = LabelOf(label);
    shown->setText(QString::fromLocal8Bit(text));
    // Setting a label also shows it. HideLabel is the only way back.
    shown->show();
}

void frmReport::HideLabel(ProgressLabel label) {
    LabelOf(label)->hide();
}

}  // namespace tarnwell::ui
