// The window's life: reading the folder with the progress text and a live
// Cancel, then Accept, Cancel and the close box.

#include "ui/SubfolderSelectionWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "ui/Dialogs.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "util/StringUtil.h"

namespace tarnwell::ui {
namespace {

// Room for the buttons under the rows and for captions to be read.
constexpr int kMinimumWidth = 7500;
// The height before any rows are known, in twips.
constexpr int kDefaultHeight = 2600;
// picSubfolders while the disk is read: room for the progress text.
constexpr int kReadingHeight = 600;
// The window is this much higher than picSubfolders.
constexpr int kRoomAroundRows = 1400;
// The progress text, which grows by one step for each subfolder read.
constexpr char kReadingDisk[] = "Reading disk . . .";

}  // namespace

SubfolderSelectionWindow::SubfolderSelectionWindow(QWidget* parent)
    : QDialog(parent),
      lblInstruction(new QLabel(this)),
      picSubfolders(new QWidget(this)),
      lblReadingDisk(new QLabel(picSubfolders)),
      vsbScrollBar(new QScrollBar(Qt::Vertical, this)),
      cmdSelectDeselectAllSubfolders{new QPushButton(QStringLiteral("Deselect all"), this),
                                     new QPushButton(QStringLiteral("Select all"), this)},
      cmdAccept(new QPushButton(QStringLiteral("Accept"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      lblNumSubfolders(new QLabel(this)) {
    setObjectName(QStringLiteral("frmSelectSubfolders"));
    setWindowTitle(QStringLiteral("Select subfolders"));
    setModal(true);
    CreateLayout();
    // At least 7500 twips wide, or what the buttons need in the desktop's font.
    layout()->activate();
    // The layout was activated just above so that minimumWidth() already holds what its buttons
    // need.
    setMinimumWidth(std::max(minimumWidth(), Twips::ToPixels(kMinimumWidth, this)));
    resize(minimumWidth(), Twips::ToPixels(kDefaultHeight, this));
    lblReadingDisk->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNumSubfolders->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    vsbScrollBar->setSingleStep(1);
    vsbScrollBar->hide();
    // Each lambda passes its own button's index, so one handler serves both buttons.
    for (int index = 0; index < 2; ++index) {
        connect(cmdSelectDeselectAllSubfolders[index], &QPushButton::clicked, this,
                [this, index] { OnSelectDeselectAllSubfoldersClicked(index); });
    }
    connect(vsbScrollBar, &QScrollBar::valueChanged, this,
            &SubfolderSelectionWindow::OnScrollBarMoved);
    connect(cmdAccept, &QPushButton::clicked, this, &SubfolderSelectionWindow::OnAcceptClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &SubfolderSelectionWindow::OnCancelClicked);
    cmdAccept->setDefault(true);
}

void SubfolderSelectionWindow::ShowModally() {
    // The results and flags are reset at every showing, so a window that is shown again starts
    // clean.
    Accepted = false;
    ResultText.clear();
    reading_ = true;
    cancelRequested_ = false;
    // A zero-delay timer starts the reading inside exec's event loop, once the window is up; exec
    // blocks until accept or reject.
    QTimer::singleShot(0, this, &SubfolderSelectionWindow::OnActivate);
    exec();
}

void SubfolderSelectionWindow::OnActivate() {
    // While reading_ is set, ticks, scrolling, select-all and Accept are ignored; only ShowRows
    // clears it.
    reading_ = true;
    lblInstruction->setText(QString::fromStdString(Instruction));
    picSubfolders->setFixedHeight(Twips::ToPixels(kReadingHeight, this));
    lblReadingDisk->setText(QString::fromLatin1(kReadingDisk));
    lblReadingDisk->show();
    OnResize();

    // Events run after each subfolder, so that Cancel ends a slow reading.
    SubfolderReading reading = ReadSubfolderRows(Folder, IncludedText, [this](int read) {
        lblReadingDisk->setText(QString::fromLatin1(kReadingDisk) +
                                QString::fromStdString(RepeatString(" .", read)));
        QCoreApplication::processEvents();
        // Returning false stops the reading; cancelRequested_ is set only by reject.
        return !cancelRequested_;
    });
    // A cancelled reading was ended through reject, which has already closed the dialog.
    if (reading.cancelled) return;
    if (!reading.error.empty()) {
        const Message message =
            Notice(reading.error, "Select subfolders", MessageIcon::Exclamation);
        Dialogs::ShowMessage(this, message);
        // After the message, reject ends the modal loop with no result.
        reject();
        return;
    }
    ShowRows(std::move(reading.rows));
}

void SubfolderSelectionWindow::ShowRows(std::vector<SubfolderRow> rows) {
    rows_ = std::move(rows);
    const int rowCount = static_cast<int>(rows_.size());
    // At most MaxRows boxes are made; zero rows give no boxes and a zero-height panel.
    rowsPerPage_ = std::min(rowCount, MaxRows);
    firstRow_ = 0;
    lblReadingDisk->clear();
    lblReadingDisk->hide();
    // CreateRowCheckBoxes also sets rowHeight_, which the height below needs.
    CreateRowCheckBoxes();
    const int rowsHeight = rowsPerPage_ * rowHeight_;
    picSubfolders->setFixedHeight(rowsHeight);
    {
        // Signals are blocked so that setting the range and value does not call OnScrollBarMoved;
        // 30 rows at 11 a page give a range of 0 to 19, the first row shown.
        const QSignalBlocker block(vsbScrollBar);
        vsbScrollBar->setRange(0, rowCount - rowsPerPage_);
        // With no rows the page step is still at least 1.
        vsbScrollBar->setPageStep(std::max(rowsPerPage_, 1));
        vsbScrollBar->setValue(0);
    }
    vsbScrollBar->setVisible(rowCount > rowsPerPage_);
    ShowPage();
    UpdateSelectionSummary();
    // 1400 twips higher than the rows, or what a larger font needs.
    resize(width(), std::max(rowsHeight + Twips::ToPixels(kRoomAroundRows, this),
                             HeightNeeded(this, width())));
    // resizeEvent skips OnResize while reading_ is still true, so it is called here directly.
    OnResize();
    cmdAccept->setFocus();
    // Cleared last, so the handlers stay off until the page is fully built.
    reading_ = false;
}

void SubfolderSelectionWindow::OnAcceptClicked() {
    if (reading_) return;
    Accepted = true;
    // The ticked names are taken from rows_ before the boxes are deleted.
    ResultText = SelectedNamesText(rows_);
    UnloadRowCheckBoxes();
    accept();
}

void SubfolderSelectionWindow::OnCancelClicked() {
    Accepted = false;
    reject();
}

void SubfolderSelectionWindow::reject() {
    // The flag makes the reading callback return false at its next step.
    cancelRequested_ = true;  // ends a reading in progress
    UnloadRowCheckBoxes();
    QDialog::reject();
}

void SubfolderSelectionWindow::closeEvent(QCloseEvent* event) {
    // The hint appears only while the window is visible; QDialog's own closeEvent then proceeds.
    if (isVisible()) {
        Message message;
        message.text = "Please exit this window only by clicking on 'Accept' or 'Cancel'.";
        message.title = "Select Folders";
        Dialogs::ShowMessage(this, message);
    }
    QDialog::closeEvent(event);
}

void SubfolderSelectionWindow::UnloadRowCheckBoxes() {
    // The boxes are deleted directly and the list emptied, so later page code finds no boxes.
    for (QCheckBox* box : chkSubfolder) delete box;
    chkSubfolder.clear();
}

}  // namespace tarnwell::ui
