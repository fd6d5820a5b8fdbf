/*
 * Shows the modal Yes/No question before a backup or a deletion. Ask picks a ConfirmForm by
 * operation kind, and AskWith applies its texts, focus, width and place, then runs the dialog. For
 * a backup, the IncludedCount pointer is held only while Ask runs. A 100 ms timer polls it until
 * its figures are complete and then fills the count lines. Pressing No during a multiple backup
 * may emit multipleBackupCeased.
 */
#include "ui/ConfirmationWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/IncludedCount.h"
#include "platform/Interaction.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "ui/Dialogs.h"
#include "ui/MainWindowPlaces.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

// Widths are in twips and are turned into pixels by Twips::ToPixels when the window is fitted.
constexpr int kBackupWidth = 6500;
constexpr int kDeleteWidth = 9000;
constexpr int kBackupAllTextId = 134;
constexpr int kBackupModifiedTextId = 135;

}  // namespace

QColor ConfirmWindowColour() {
    return QColor(0xEE, 0xF2, 0xF8);
}

ConfirmForm BackupConfirmForm(OperationKind kind) {
    ConfirmForm form;
    form.caption = QStringLiteral("Confirm operation");
    form.widthTwips = kBackupWidth;
    // BackupAllFiles uses text 134; every other backup kind uses 135.
    form.performOperation = QString::fromStdString(
        GetText(kind == OperationKind::BackupAllFiles ? kBackupAllTextId : kBackupModifiedTextId));
    form.description =
        QStringLiteral("Please check the settings above carefully before proceeding.");
    form.showDeletionWarning = false;
    form.focusYes = true;
    form.showCounts = true;
    return form;
}

ConfirmForm DeleteConfirmForm(const Setup& setup, bool overwriteBeforeDelete) {
    // For an extension "bak" this gives " (with extension 'bak')"; with no extension nothing is
    // added.
    const QString extension =
        setup.FileExtension.empty()
            ? QString()
            : " (with extension '" + QString::fromStdString(setup.FileExtension) + "')";
    ConfirmForm form;
    form.caption = overwriteBeforeDelete ? QStringLiteral("Wipe and delete files")
                                         : QStringLiteral("Delete files");
    form.widthTwips = kDeleteWidth;
    form.description =
        (overwriteBeforeDelete
             ? QStringLiteral("Are you sure you wish to overwrite and delete all files")
             : QStringLiteral("Are you sure you wish to delete (without overwriting) all files")) +
        extension + ",\n" +
        QStringLiteral("subfolders (and their subfolders) in the target folder?");
    form.showDeletionWarning = true;
    form.focusYes = false;
    // A deletion stands below the target folder box, so that box stays visible; a backup keeps the
    // default MainControl::kMenu.
    form.placeBelow = MainControl::kTargetFolderBox;
    form.targetFolder = "Target folder: " + QString::fromStdString(setup.TargetFolder);
    return form;
}

ConfirmationWindow::ConfirmationWindow(QWidget* mainWindow)
    : QDialog(mainWindow),
      cmdYes(new QPushButton(QStringLiteral("Yes"), this)),
      cmdNo(new QPushButton(QStringLiteral("No"), this)),
      lblPerformOperation(new QLabel(QStringLiteral("Back up these files?"), this)),
      lblDeletionWarning(
          new QLabel(QStringLiteral("Note that this deletion operation cannot be undone."), this)),
      lblDescr(new QLabel(this)),
      lblTargetFolder(new QLabel(this)),
      lblIncludedFiles(new QLabel(this)),
      lblNotIncluded(new QLabel(this)),
      mainWindow_(mainWindow) {
    setWindowTitle(QStringLiteral("Confirm operation"));
    setModal(true);
    lblDescr->setWordWrap(true);
    lblDescr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a folder path or count line is never read as rich text.
    for (QLabel* line : {lblTargetFolder, lblIncludedFiles, lblNotIncluded})
        line->setTextFormat(Qt::PlainText);
    // Counts come from the background, so the window rereads them every 100 ms instead of waiting.
    countPoll_.setInterval(100);
    connect(&countPoll_, &QTimer::timeout, this, &ConfirmationWindow::ShowCountLines);
    // The question, the warning and the description above the two buttons,
    // centred; below them the deletion's target folder or the backup's counts.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    for (QLabel* label : {lblPerformOperation, lblDeletionWarning, lblDescr})
        column->addWidget(label);
    column->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    buttons->addStretch(1);
    column->addLayout(buttons);
    for (QLabel* line : {lblTargetFolder, lblIncludedFiles, lblNotIncluded})
        column->addWidget(line);
    setTabOrder(cmdYes, cmdNo);
    AssignMnemonics({cmdYes, cmdNo});
    connect(cmdYes, &QPushButton::clicked, this, &QDialog::accept);
    // No goes through OnNoClicked so that a multiple backup can be ceased.
    connect(cmdNo, &QPushButton::clicked, this, &ConfirmationWindow::OnNoClicked);
}

bool ConfirmationWindow::Ask(OperationKind kind, const Setup& setup, bool overwriteBeforeDelete,
                             const IncludedCount* count) {
    // count_ must be set before AskWith, because ShowAddedLines reads it to fill the count lines
    // and start the poll.
    count_ = count;
    return AskWith(kind == OperationKind::DeleteTargetFiles
                       ? DeleteConfirmForm(setup, overwriteBeforeDelete)
                       : BackupConfirmForm(kind));
}

void ConfirmationWindow::OnNoClicked() {
    // The window is rejected first, so the follow-up question stands over the main window rather
    // than this one.
    reject();
    if (!multipleBackupInProgress) return;
    const Message question =
        YesNoQuestion("Cease multiple backup?", "Multiple backup", MessageAnswer::Yes);
    if (Dialogs::ShowMessage(mainWindow_, question) == MessageAnswer::Yes)
        emit multipleBackupCeased();
}

bool ConfirmationWindow::AskWith(const ConfirmForm& form) {
    setWindowTitle(form.caption);
    SetFormAccentColor(this, ConfirmWindowColour());
    lblDeletionWarning->setVisible(form.showDeletionWarning);
    lblDescr->setText(form.description);
    lblPerformOperation->setText(form.performOperation);
    ShowAddedLines(form);
    // Fitting comes after the texts are set so that the height follows the wrapped text. Place
    // comes after fitting because it centres by the current width().
    FitToWidth(this, Twips::ToPixels(form.widthTwips, this));
    QPushButton* focused = form.focusYes ? cmdYes : cmdNo;
    cmdYes->setDefault(form.focusYes);
    cmdNo->setDefault(!form.focusYes);
    focused->setFocus();
    Place(form.placeBelow);
    const bool confirmed = exec() == QDialog::Accepted;
    // The count object is used only while Ask runs, so the poll stops and the pointer is dropped
    // before returning.
    countPoll_.stop();
    count_ = nullptr;
    return confirmed;
}

void ConfirmationWindow::ShowAddedLines(const ConfirmForm& form) {
    lblTargetFolder->setText(form.targetFolder);
    lblTargetFolder->setVisible(!form.targetFolder.isEmpty());
    lblIncludedFiles->setVisible(form.showCounts);
    lblNotIncluded->setVisible(form.showCounts);
    if (form.showCounts) {
        ShowCountLines();
        // Polling starts only when the figures are not yet complete; complete ones are shown at
        // once by ShowCountLines.
        if (count_ != nullptr && !count_->Figures().complete) countPoll_.start();
    }
}

void ConfirmationWindow::ShowCountLines() {
    // With no count object the figures are default ones, so both lines are left empty instead of
    // showing "Counting".
    const IncludedCountFigures figures =
        count_ != nullptr ? count_->Figures() : IncludedCountFigures{};
    if (!figures.complete) {
        lblIncludedFiles->setText(count_ != nullptr
                                      ? QStringLiteral("Counting the files the setup includes ...")
                                      : QString());
        lblNotIncluded->clear();
        return;
    }
    // Once the figures are complete they no longer change, so polling ends.
    countPoll_.stop();
    lblIncludedFiles->setText(QString::fromStdString(IncludedFilesLine(figures)));
    lblNotIncluded->setText(QString::fromStdString(NotIncludedLine(figures)));
}

void ConfirmationWindow::Place(const char* below) {
    // Below the named control of the main window, centred over the main window.
    // The window's frame (its title bar too) stands below the control, so
    // that it never covers it.
    const QRect main = WindowRectTwips(mainWindow_);
    const QRect control = ControlRectTwips(mainWindow_, below);
    // The control's rectangle is measured from the main window, so its bottom is added to the
    // window's top. For example, with the main window at x 1000 and 8000 wide and this window 6500
    // wide, x = 1000 + (8000 − 6500) / 2 = 1750 twips.
    move(Twips::ToPixels(main.x() + (main.width() - Twips::FromPixels(width(), this)) / 2, this),
         Twips::ToPixels(main.y() + control.y() + control.height(), this));
}

}  // namespace tarnwell::ui
