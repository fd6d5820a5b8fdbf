// The rows of the window: one page of check boxes, filled from the rows the
// scroll bar points at; the tick rules; the layout under the rows.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "ui/Twips.h"
#include "ui/frmSelectSubfolders.h"
#include "util/StringUtil.h"

namespace tarnwell::ui {
namespace {

constexpr int kLeft = 200;
constexpr int kInstructionTop = 40;
constexpr int kInstructionHeight = 250;
constexpr int kRowsTop = 300;
// picSubfolders is this much narrower than the window.
constexpr int kRowsRightRoom = 500;
constexpr int kMinRowHeight = 285;
constexpr int kRowLeft = 60;
constexpr int kButtonHeight = 375;
constexpr int kButtonWidth = 1300;
constexpr int kGap = 100;

// A caption as shown: native bytes decoded for display (bytes that are not
// valid text become replacement characters), "&" kept literal.
QString DisplayCaption(const std::string& caption) {
    return QFile::decodeName(QByteArray::fromStdString(caption))
        .replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void frmSelectSubfolders::CreateRowCheckBoxes() {
    UnloadRowCheckBoxes();
    for (int index = 0; index < rowsPerPage_; ++index) {
        auto* box = new QCheckBox(DisplayCaption(rows_[static_cast<std::size_t>(index)].caption),
                                  picSubfolders);
        box->setObjectName(QStringLiteral("chkSubfolder%1").arg(index));
        connect(box, &QCheckBox::clicked, this, [this, index] { chkSubfolder_Click(index); });
        box->show();
        chkSubfolder.push_back(box);
    }
    // Every row as high as a captioned box needs.
    rowHeight_ = Twips::ToPixels(kMinRowHeight, this);
    if (!chkSubfolder.empty())
        rowHeight_ = std::max(rowHeight_, chkSubfolder.front()->sizeHint().height());
}

void frmSelectSubfolders::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!reading_) Form_Resize();
}

void frmSelectSubfolders::Form_Resize() {
    // The scroll bar stands right of the rows, 300 twips in from the window's edge.
    const int scrollWidth = vsbScrollBar->isHidden() ? 0 : vsbScrollBar->sizeHint().width();
    const int rowsWidth =
        std::max(0, width() - Twips::ToPixels(kRowsRightRoom, this) - scrollWidth);
    const QPoint rowsAt(Twips::ToPixels(kLeft, this), Twips::ToPixels(kRowsTop, this));
    picSubfolders->setGeometry(QRect(rowsAt, QSize(rowsWidth, picSubfolders->height())));
    vsbScrollBar->setGeometry(rowsAt.x() + rowsWidth, rowsAt.y(), scrollWidth,
                              picSubfolders->height());
    for (int index = 0; index < static_cast<int>(chkSubfolder.size()); ++index)
        SizeRowCheckBox(index);
    LayOutControls();
}

void frmSelectSubfolders::LayOutControls() {
    const auto px = [this](int twips) { return Twips::ToPixels(twips, this); };
    const int inner = width() - px(kRowsRightRoom);
    lblInstruction->setGeometry(px(kLeft), px(kInstructionTop), inner, px(kInstructionHeight));
    lblReadingDisk->setGeometry(0, 0, picSubfolders->width(), picSubfolders->height());

    const int buttonsTop = picSubfolders->geometry().bottom() + 1 + px(kGap);
    int left = px(kLeft);
    for (QPushButton* button : {cmdSelectDeselectAllSubfolders[1],
                                cmdSelectDeselectAllSubfolders[0], cmdAccept, cmdCancel}) {
        button->setGeometry(left, buttonsTop, px(kButtonWidth), px(kButtonHeight));
        left += px(kButtonWidth + kGap);
    }
    const int summaryTop = buttonsTop + px(kButtonHeight + kGap / 2);
    lblNumSubfolders->setGeometry(px(kLeft), summaryTop, inner,
                                  2 * lblNumSubfolders->fontMetrics().lineSpacing() + 4);
}

void frmSelectSubfolders::SizeRowCheckBox(int index) {
    const SubfolderRow& row = rows_[static_cast<std::size_t>(firstRow_ + index)];
    const int widest = Twips::FromPixels(picSubfolders->width(), this) - 300;
    const int width = std::min(150 * CharacterCount(row.caption) + 500, widest);
    chkSubfolder[static_cast<std::size_t>(index)]->setGeometry(
        Twips::ToPixels(kRowLeft, this), index * rowHeight_,
        Twips::ToPixels(std::max(width, 0), this), rowHeight_);
}

void frmSelectSubfolders::ShowPage() {
    for (int index = 0; index < static_cast<int>(chkSubfolder.size()); ++index) {
        const SubfolderRow& row = rows_[static_cast<std::size_t>(firstRow_ + index)];
        QCheckBox* box = chkSubfolder[static_cast<std::size_t>(index)];
        box->setText(DisplayCaption(row.caption));
        SizeRowCheckBox(index);
        box->setChecked(row.ticked);
    }
}

void frmSelectSubfolders::vsbScrollBar_Change() {
    if (reading_) return;
    firstRow_ = vsbScrollBar->value();
    ShowPage();
    cmdAccept->setFocus();
}

void frmSelectSubfolders::chkSubfolder_Click(int index) {
    if (reading_) return;
    SubfolderRow& row = rows_[static_cast<std::size_t>(firstRow_ + index)];
    QCheckBox* box = chkSubfolder[static_cast<std::size_t>(index)];
    // Rows that refuse access or hold nothing, and the target folder itself
    // (it may not be included in its own backup), are never ticked.
    if (box->isChecked() && (!row.tickable || IsTargetRow(Folder, row, TargetFolder)))
        box->setChecked(false);
    row.ticked = box->isChecked();
    UpdateSelectionSummary();
}

void frmSelectSubfolders::cmdSelectDeselectAllSubfolders_Click(int index) {
    if (reading_) return;
    TickAllRows(rows_, index == 1);
    ShowPage();
    UpdateSelectionSummary();
    cmdAccept->setFocus();
}

void frmSelectSubfolders::UpdateSelectionSummary() {
    // The total is of interest when the rows are chosen for a backup.
    const bool withTotal = ToLowerCase(Instruction).find("included") != std::string::npos;
    lblNumSubfolders->setText(QString::fromStdString(SelectionSummaryText(rows_, withTotal)));
}

}  // namespace tarnwell::ui
