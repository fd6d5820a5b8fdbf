// The report window: its controls, and the text and labels the report shows.

#include "ui/ReportWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "util/StringUtil.h"

namespace tarnwell::ui {
namespace {

// Posted to the window to show the progress labels' new texts.
QEvent::Type ShowLabelsEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The size the window first comes up with, in twips.
constexpr int kStartWidth = 9000;
constexpr int kStartHeight = 4500;

// A control that comes and goes keeps its room, so that the others stay put.
void KeepRoomWhenHidden(QWidget* control) {
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

QHBoxLayout* Row() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

}  // namespace

ReportWindow::ReportWindow(QWidget* mainWindow, Clock& clock)
    : QWidget(mainWindow, OwnedWindowFlags()),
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
    txbText->viewport()->installEventFilter(this);

    txbText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblFreeSpace->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    barProgress->hide();
    lblProgress->hide();
    CreateLayout();
    resize(Twips::ToPixels(kStartWidth, this), Twips::ToPixels(kStartHeight, this));
    MakeDefaultAndCancel(this, cmdCancelClose, cmdCancelClose);

    connect(cmdPauseContinue, &QPushButton::clicked, this, [this] { OnPauseContinueClicked(); });
    connect(cmdCancelClose, &QPushButton::clicked, this, [this] { OnCancelCloseClicked(); });
    connect(cmdCopyToClipboard, &QPushButton::clicked, this,
            [this] { OnCopyToClipboardClicked(); });
    connect(chkSuppressDisplayOfReport, &QCheckBox::clicked, this,
            [this] { OnSuppressDisplayOfReportToggled(); });
    OnLoad();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::CreateLayout() {
    // Top to bottom: the folders, the file being copied, the text, the byte
    // count with the free space at the right, and the buttons: Copy at the
    // left, Pause centred with its check box, Cancel/Close at the right; at
    // the foot the progress of a run.
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblSourceDirpath);
    column->addWidget(lblTargetDirpath);
    QHBoxLayout* file = Row();
    file->addWidget(Label1);
    file->addWidget(lblFileName, 1);
    column->addLayout(file);
    column->addWidget(txbText, 1);
    QHBoxLayout* counts = Row();
    counts->addWidget(lblBytesCopied, 1);
    counts->addWidget(lblFreeSpace);
    column->addLayout(counts);
    QHBoxLayout* buttons = Row();
    buttons->addWidget(cmdCopyToClipboard);
    buttons->addStretch(1);
    buttons->addWidget(cmdPauseContinue);
    buttons->addWidget(chkSuppressDisplayOfReport);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancelClose);
    column->addLayout(buttons);
    // The progress of a run, shown while it runs.
    QHBoxLayout* progress = Row();
    progress->addWidget(barProgress, 2);
    progress->addWidget(lblProgress, 3);
    column->addLayout(progress);
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblSourceDirpath, lblTargetDirpath, Label1, lblFileName, lblBytesCopied, lblFreeSpace,
             cmdCopyToClipboard, cmdPauseContinue, chkSuppressDisplayOfReport, cmdCancelClose,
             barProgress, lblProgress}) {
        KeepRoomWhenHidden(control);
    }
    // Long folder and file names are cut by the window, not the window widened by them.
    for (QLabel* path : {lblSourceDirpath, lblTargetDirpath, lblFileName}) path->setMinimumWidth(1);
    ChainTabOrder({txbText, cmdCopyToClipboard, cmdPauseContinue, chkSuppressDisplayOfReport,
                   cmdCancelClose});
}

void ReportWindow::OnLoad() {
    lblFreeSpace->clear();
    lblBytesCopied->clear();
    chkSuppressDisplayOfReport->setChecked(false);
    chkSuppressDisplayOfReport->hide();
}

void ReportWindow::AttachControls(ReportControls* controls) {
    controls_ = controls;
    chkSuppressDisplayOfReport->setChecked(false);
}

void ReportWindow::SetListing(bool listing) {
    listing_ = listing;
}

QString ReportWindow::Text() const {
    return txbText->toPlainText();
}

QString ReportWindow::DisplayText(std::string_view text) {
    QString shown = QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
    // A CR at the end of one piece and its LF at the start of the next are one line end.
    if (pendingCarriageReturn_ && !shown.startsWith(QLatin1Char('\n')))
        shown.prepend(QLatin1Char('\n'));
    pendingCarriageReturn_ = shown.endsWith(QLatin1Char('\r'));
    if (pendingCarriageReturn_) shown.chop(1);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

void ReportWindow::TextAppended(std::string_view text) {
    textLength_ += static_cast<std::size_t>(CharacterCount(text));
    QTextCursor end(txbText->document());
    end.movePosition(QTextCursor::End);
    end.insertText(DisplayText(text));
    // A finished line scrolls the window to it; a partial one leaves the caret alone.
    if (text.ends_with('\n')) CaretToEnd();
}

void ReportWindow::TextReset(const std::string& text) {
    textLength_ = static_cast<std::size_t>(CharacterCount(text));
    pendingCarriageReturn_ = false;
    txbText->setPlainText(DisplayText(text));
    CaretToEnd();
}

void ReportWindow::CaretToEnd() {
    QTextCursor caret = txbText->textCursor();
    caret.movePosition(QTextCursor::End);
    txbText->setTextCursor(caret);
    txbText->ensureCursorVisible();
}

void ReportWindow::SetCaption(const std::string& caption) {
    caption_ = QString::fromLocal8Bit(caption);
    setWindowTitle(caption_);
}

void ReportWindow::ShowProgress(const RunProgress& progress) {
    if (progress.totalKnown) {
        const int percent = ProgressPercent(progress);
        barProgress->setRange(0, 100);
        barProgress->setValue(percent);
        setWindowTitle(QString::number(percent) + QStringLiteral("% - ") + caption_);
    } else {
        barProgress->setRange(0, 0);  // moving, until the total is known
    }
    lblProgress->setText(QString::fromStdString(ProgressText(progress)));
    if (barProgress->isHidden()) {
        barProgress->show();
        lblProgress->show();
    }
}

void ReportWindow::EndProgress() {
    barProgress->hide();
    lblProgress->hide();
    lblProgress->clear();
    barProgress->reset();
    setWindowTitle(caption_);
}

QLabel* ReportWindow::LabelOf(ProgressLabel label) const {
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

void ReportWindow::SetLabel(ProgressLabel label, const std::string& text) {
    const auto index = static_cast<std::size_t>(label);
    labelTexts_[index] = text;
    labelPending_[index] = true;
    if (QLabel* shown = LabelOf(label); shown->isHidden()) shown->show();
    // Shown by whatever runs window events next, a question's window included.
    if (!labelsPosted_) {
        labelsPosted_ = true;
        QCoreApplication::postEvent(this, new QEvent(ShowLabelsEvent()));
    }
}

void ReportWindow::HideLabel(ProgressLabel label) {
    ShowPendingLabels();
    LabelOf(label)->hide();
}

void ReportWindow::ShowPendingLabels() {
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        if (!labelPending_[i]) continue;
        labelPending_[i] = false;
        LabelOf(static_cast<ProgressLabel>(i))->setText(QString::fromLocal8Bit(labelTexts_[i]));
    }
}

void ReportWindow::customEvent(QEvent* event) {
    if (event->type() != ShowLabelsEvent()) {
        QWidget::customEvent(event);
        return;
    }
    labelsPosted_ = false;
    ShowPendingLabels();
}

}  // namespace tarnwell::ui
