// The rows of the window: one page of check boxes, filled from the rows the
// scroll bar points at; the tick rules; the layout around the rows.

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/SubfolderSelectionWindow.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "util/StringUtil.h"

namespace tarnwell::ui {
namespace {

constexpr int kLeft = 200;
constexpr int kInstructionTop = 40;
// picSubfolders is this much narrower than the window.
constexpr int kRowsRightRoom = 500;
constexpr int kMinRowHeight = 285;
constexpr int kRowLeft = 60;
constexpr int kButtonWidth = 1300;
constexpr int kGap = 100;

// A caption as shown: native bytes decoded for display (bytes that are not
// valid text become replacement characters), "&" kept literal.
QString DisplayCaption(const std::string& caption) {
    return QFile::decodeName(QByteArray::fromStdString(caption))
        .replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

void SubfolderSelectionWindow::CreateRowCheckBoxes() {
    UnloadRowCheckBoxes();
    for (int index = 0; index < rowsPerPage_; ++index) {
        auto* box = new QCheckBox(DisplayCaption(rows_[static_cast<std::size_t>(index)].caption),
                                  picSubfolders);
        box->setObjectName(QStringLiteral("chkSubfolder%1").arg(index));
        connect(box, &QCheckBox::clicked, this, [this, index] { OnSubfolderToggled(index); });
        box->show();
        chkSubfolder.push_back(box);
    }
    // Every row as high as a captioned box needs.
    rowHeight_ = Twips::ToPixels(kMinRowHeight, this);
    if (!chkSubfolder.empty())
        rowHeight_ = std::max(rowHeight_, chkSubfolder.front()->sizeHint().height());
}

void SubfolderSelectionWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!reading_) OnResize();
}

void SubfolderSelectionWindow::OnResize() {
    // The rows panel follows the window's width through the layout; its rows follow the panel.
    if (layout() != nullptr) layout()->activate();
    lblReadingDisk->setGeometry(0, 0, picSubfolders->width(), picSubfolders->height());
    for (int index = 0; index < static_cast<int>(chkSubfolder.size()); ++index)
        SizeRowCheckBox(index);
}

void SubfolderSelectionWindow::CreateLayout() {
    // The instruction, the rows with the scroll bar at their right, the
    // buttons in one row, and the selection summary.
    const auto px = [this](int twips) { return Twips::ToPixels(twips, this); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(kLeft), px(kInstructionTop), px(kRowsRightRoom - kLeft),
                               px(kGap / 2));
    column->setSpacing(px(kGap / 2));
    lblInstruction->setWordWrap(true);
    column->addWidget(lblInstruction);
    auto* rows = new QHBoxLayout;
    rows->setSpacing(0);
    rows->addWidget(picSubfolders, 1);
    rows->addWidget(vsbScrollBar);
    column->addLayout(rows);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSelectDeselectAllSubfolders[1],
                                cmdSelectDeselectAllSubfolders[0], cmdAccept, cmdCancel}) {
        button->setMinimumWidth(px(kButtonWidth));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    lblNumSubfolders->setWordWrap(true);
    column->addWidget(lblNumSubfolders);
    column->addStretch(1);
    AssignMnemonics({cmdSelectDeselectAllSubfolders[1], cmdSelectDeselectAllSubfolders[0],
                     cmdAccept, cmdCancel});
}

void SubfolderSelectionWindow::SizeRowCheckBox(int index) {
    const SubfolderRow& row = rows_[static_cast<std::size_t>(firstRow_ + index)];
    QCheckBox* box = chkSubfolder[static_cast<std::size_t>(index)];
    // 150 twips a character and 500 more, or what the caption needs in the
    // desktop's font when that is more; never wider than the panel.
    const int widest = Twips::FromPixels(picSubfolders->width(), this) - 300;
    const int wanted = std::max(150 * CharacterCount(row.caption) + 500,
                                Twips::FromPixels(box->sizeHint().width(), this));
    const int width = std::min(wanted, widest);
    box->setGeometry(Twips::ToPixels(kRowLeft, this), index * rowHeight_,
                     Twips::ToPixels(std::max(width, 0), this), rowHeight_);
}

void SubfolderSelectionWindow::ShowPage() {
    for (int index = 0; index < static_cast<int>(chkSubfolder.size()); ++index) {
        const SubfolderRow& row = rows_[static_cast<std::size_t>(firstRow_ + index)];
        QCheckBox* box = chkSubfolder[static_cast<std::size_t>(index)];
        box->setText(DisplayCaption(row.caption));
        SizeRowCheckBox(index);
        box->setChecked(row.ticked);
    }
}

void SubfolderSelectionWindow::OnScrollBarMoved() {
    if (reading_) return;
    firstRow_ = vsbScrollBar->value();
    ShowPage();
    cmdAccept->setFocus();
}

void SubfolderSelectionWindow::OnSubfolderToggled(int index) {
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

void SubfolderSelectionWindow::OnSelectDeselectAllSubfoldersClicked(int index) {
    if (reading_) return;
    TickAllRows(rows_, index == 1);
    ShowPage();
    UpdateSelectionSummary();
    cmdAccept->setFocus();
}

void SubfolderSelectionWindow::UpdateSelectionSummary() {
    // The total is of interest when the rows are chosen for a backup.
    const bool withTotal = ToLowerCase(Instruction).find("included") != std::string::npos;
    lblNumSubfolders->setText(QString::fromStdString(SelectionSummaryText(rows_, withTotal)));
}

}  // namespace tarnwell::ui
