/*
 * Builds and shows the modal last question before a backup or a deletion. Ask picks the backup or
 * deletion ConfirmForm and records the count source, and AskWith then applies the form's texts,
 * width, button places and default button. PlaceAddedLines next adds the lines below the buttons
 * and, when a file count is still running, starts a 100 ms timer that refreshes them through
 * ShowCountLines. Place moves the window once its final size is known, and exec blocks until Yes
 * or No. Afterwards the timer is stopped and the count pointer cleared, so the count object only
 * has to stay alive for the length of the Ask call.
 */
#include "ui/frmConfirmOperation.h"

#include <QLabel>
#include <QPushButton>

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

// All sizes and positions here are in twips, converted to pixels for the screen the window is on.
constexpr int kBackupWidth = 6500;
constexpr int kDeleteWidth = 9000;
constexpr int kHeight = 2500;
constexpr int kLeft = 240;
constexpr int kLineHeight = 300;
// Just below the buttons, which span 1700 to 2075.
constexpr int kAddedLinesTop = 2150;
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
    // kind picks the text: a backup of all files gets text 134, and any other backup kind gets
    // 135.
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
    // An empty extension adds nothing; the extension "txt" adds " (with extension 'txt')" before
    // the comma.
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
    // No becomes the default button, so a stray Enter press does not start the deletion.
    form.focusYes = false;
    form.placeBelow = MainControl::kTargetFolderBox;
    form.targetFolder = "Target folder: " + QString::fromStdString(setup.TargetFolder);
    return form;
}

frmConfirmOperation::frmConfirmOperation(QWidget* mainWindow)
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
    // The labels are laid out for the backup width here; AskWith widens lblDescr to the width of
    // each form.
    SetRectTwips(lblPerformOperation, kLeft, 200, kBackupWidth - 2 * kLeft, 300);
    SetRectTwips(lblDeletionWarning, kLeft, 560, kBackupWidth - 2 * kLeft, 300);
    SetRectTwips(lblDescr, kLeft, 920, kBackupWidth - kLeft - 100, 600);
    lblDescr->setWordWrap(true);
    lblDescr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps a folder path or count line that contains '<' or '&' from being read as
    // markup.
    for (QLabel* line : {lblTargetFolder, lblIncludedFiles, lblNotIncluded})
        line->setTextFormat(Qt::PlainText);
    countPoll_.setInterval(100);
    connect(&countPoll_, &QTimer::timeout, this, &frmConfirmOperation::ShowCountLines);
    connect(cmdYes, &QPushButton::clicked, this, &QDialog::accept);
    // No goes through cmdNo_Click, which can ask a further question, whereas Yes simply accepts.
    connect(cmdNo, &QPushButton::clicked, this, &frmConfirmOperation::cmdNo_Click);
    SetFormBackColor(this, ConfirmWindowColour());
    SetFormFont(this, QStringLiteral("Arial"), false, false);
}

bool frmConfirmOperation::Ask(OperationKind kind, const Setup& setup, bool overwriteBeforeDelete,
                              const IncludedCount* count) {
    count_ = count;
    return AskWith(kind == OperationKind::DeleteTargetFiles
                       ? DeleteConfirmForm(setup, overwriteBeforeDelete)
                       : BackupConfirmForm(kind));
}

void frmConfirmOperation::cmdNo_Click() {
    // reject only records the answer and hides the window; exec returns after this slot ends, so
    // the question below appears on top of the main window.
    reject();
    if (!multipleBackupInProgress) return;
    const Message question =
        YesNoQuestion("Cease multiple backup?", "Multiple backup", MessageAnswer::Yes);
    if (Dialogs::ShowMessage(mainWindow_, question) == MessageAnswer::Yes)
        emit multipleBackupCeased();
}

bool frmConfirmOperation::AskWith(const ConfirmForm& form) {
    setWindowTitle(form.caption);
    setFixedSize(Twips::ToPixels(form.widthTwips, this), Twips::ToPixels(kHeight, this));
    lblDeletionWarning->setVisible(form.showDeletionWarning);
    // The label's position and height are read back, so only its width changes: it spans to 100
    // twips short of the form's right edge.
    const QRect descr = RectTwips(lblDescr);
    SetRectTwips(lblDescr, descr.x(), descr.y(), form.widthTwips - descr.x() - 100, descr.height());
    lblDescr->setText(form.description);
    lblPerformOperation->setText(form.performOperation);

    // Centres two 1200-twip buttons set 240 apart. At the deletion width of 9000, Yes sits at
    // (9000 − 2400 − 240) / 2 = 3180 and No at 4620; at the backup width of 6500, Yes sits at
    // 1930.
    const int buttonsLeft = (form.widthTwips - 2 * 1200 - 240) / 2;
    SetRectTwips(cmdYes, buttonsLeft, 1700, 1200, 375);
    SetRectTwips(cmdNo, buttonsLeft + 1200 + 240, 1700, 1200, 375);
    QPushButton* focused = form.focusYes ? cmdYes : cmdNo;
    cmdYes->setDefault(form.focusYes);
    cmdNo->setDefault(!form.focusYes);
    focused->setFocus();
    // This must come before Place, since Place centres the window by its width and PlaceAddedLines
    // sets the final size.
    PlaceAddedLines(form);
    Place(form.placeBelow);
    const bool confirmed = exec() == QDialog::Accepted;
    countPoll_.stop();
    count_ = nullptr;
    return confirmed;
}

void frmConfirmOperation::PlaceAddedLines(const ConfirmForm& form) {
    // Below the buttons: the deletion's target folder, or the backup's two
    // count lines.
    const int lines = form.showCounts ? 2 : (form.targetFolder.isEmpty() ? 0 : 1);
    const int width = form.widthTwips - 2 * kLeft;
    // The target-folder line and the first count line share one place; the visibility flags set
    // just below decide which of them shows.
    SetRectTwips(lblTargetFolder, kLeft, kAddedLinesTop, width, kLineHeight);
    SetRectTwips(lblIncludedFiles, kLeft, kAddedLinesTop, width, kLineHeight);
    SetRectTwips(lblNotIncluded, kLeft, kAddedLinesTop + kLineHeight, width, kLineHeight);
    lblTargetFolder->setText(form.targetFolder);
    lblTargetFolder->setVisible(!form.targetFolder.isEmpty());
    lblIncludedFiles->setVisible(form.showCounts);
    lblNotIncluded->setVisible(form.showCounts);
    setFixedSize(Twips::ToPixels(form.widthTwips, this),
                 Twips::ToPixels(kHeight + lines * kLineHeight, this));
    if (form.showCounts) {
        ShowCountLines();
        // Polling starts only while a count exists and is still running; once it completes,
        // ShowCountLines stops the timer itself.
        if (count_ != nullptr && !count_->Figures().complete) countPoll_.start();
    }
}

void frmConfirmOperation::ShowCountLines() {
    const IncludedCountFigures figures =
        count_ != nullptr ? count_->Figures() : IncludedCountFigures{};
    // With no count object both lines stay empty; while the count is running, the first line says
    // that counting goes on and the second is cleared.
    if (!figures.complete) {
        lblIncludedFiles->setText(count_ != nullptr
                                      ? QStringLiteral("Counting the files the setup includes ...")
                                      : QString());
        lblNotIncluded->clear();
        return;
    }
    countPoll_.stop();
    lblIncludedFiles->setText(QString::fromStdString(IncludedFilesLine(figures)));
    lblNotIncluded->setText(QString::fromStdString(NotIncludedLine(figures)));
}

void frmConfirmOperation::Place(const char* below) {
    // Below the named control of the main window, centred over the main window.
    // The window's frame (its title bar too) stands below the control, so
    // that it never covers it.
    const QRect main = WindowRectTwips(mainWindow_);
    const QRect control = ControlRectTwips(mainWindow_, below);
    // Centring works in twips: with the main window at x 1000, 9000 wide, and this window 6500
    // wide, x becomes 1000 + 1250 = 2250. The control's bottom edge is added to the main window's
    // top.
    move(Twips::ToPixels(main.x() + (main.width() - Twips::FromPixels(width(), this)) / 2, this),
         Twips::ToPixels(main.y() + control.y() + control.height(), this));
}

}  // namespace tarnwell::ui
