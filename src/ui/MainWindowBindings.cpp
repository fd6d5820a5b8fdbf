// The setup is the single source of truth: every control writes its field when
// the user changes it, and RefreshControlsFromSetup shows the fields again
// after a load, a reset or an operation. Also the window's small rules: the
// file-extension box, the pause boxes, the lists, the one-second clock.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "setup/FileExtensionCheck.h"
#include "setup/ProgramText.h"
#include "setup/SetupLists.h"
#include "ui/MainWindow.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

// The clock's tooltip rule for the report and setup file boxes; the folder
// fields' and the excluded-filepaths box's rule.
constexpr int kPathToolTipLength = 60;
constexpr int kFolderToolTipLength = 70;

// Paths are decoded the way Qt decodes file names, whereas the setup's other text fields are read
// as UTF-8 with fromStdString.
QString Display(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

// Leaves an unchanged box alone so its cursor and selection survive a refresh; signals are blocked
// so no handler connected to the box runs for a change the program itself makes.
void ShowText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    const QSignalBlocker block(box);
    box->setText(text);
}

// Blocking toggled keeps the bindings from writing the shown value straight back into the setup;
// any nonzero CheckValue shows as checked.
void ShowCheck(QCheckBox* box, CheckValue value) {
    const QSignalBlocker block(box);
    box->setChecked(value != 0);
}

// An index past the list's end clears the selection: PercentIndex 5 on a three-entry list shows
// nothing selected.
void ShowIndex(QComboBox* list, int index) {
    const QSignalBlocker block(list);
    list->setCurrentIndex(index < list->count() ? index : -1);
}

// The whole text as tooltip once it is longer than `length` characters.
void ToolTipWhenLonger(QLineEdit* box, int length) {
    // With a length of 70, a 71-character text gets a tooltip and a 70-character one does not; a
    // shorter text clears any earlier tooltip.
    box->setToolTip(box->text().size() > length ? box->text() : QString());
}

}  // namespace

// DialogJustClosed is cleared by OnClock2Tick, so clicks are swallowed only until that timer next
// fires.
void MainWindow::OnRelease(QPushButton* button, void (MainWindow::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] {
        // The release that closed a file dialog is not meant for the window.
        if (!DialogJustClosed) (this->*handler)();
    });
}

// Only user actions write the setup: setText does not raise textEdited, setCurrentIndex does not
// raise activated, and ShowCheck blocks toggled, so a refresh never feeds back into setup_.
void MainWindow::ConnectSetupBindings() {
    const auto bind = [this](QCheckBox* box, CheckValue Setup::*field) {
        connect(box, &QCheckBox::toggled, this,
                [this, field](bool checked) { setup_.*field = checked ? 1 : 0; });
    };
    bind(chkSaveSetupOnQuit, &Setup::SaveSetupOnQuit);
    bind(chkWarnIfEarlier, &Setup::WarnIfEarlier);
    bind(chkWarnIfSmaller, &Setup::WarnIfSmaller);
    bind(chkExcludeFilesInSourceFolder, &Setup::ExcludeFilesInSourceFolder);
    bind(chkIncludeSubfolders, &Setup::IncludeSubfolders);
    bind(chkPauseAfterFirstCopy, &Setup::PauseAfterFirstCopy);
    bind(chkPauseAfterFirstDelete, &Setup::PauseAfterFirstDelete);
    bind(chkDisableOutputToFile, &Setup::DisableOutputToFile);
    bind(chkSuppressDetailedReports, &Setup::SuppressDetailedReports);
    connect(txbExcludedFilepaths, &QLineEdit::textEdited, this,
            [this](const QString& text) { setup_.ExcludedFilepaths = text.toStdString(); });
    connect(txbFileExtension, &QLineEdit::textEdited, this,
            [this](const QString& text) { setup_.FileExtension = text.toStdString(); });
    connect(cboPercent, &QComboBox::activated, this, &MainWindow::OnPercentChosen);
    connect(cboModifiedSince, &QComboBox::activated, this, &MainWindow::OnModifiedSinceChosen);
}

void MainWindow::SetFolderField(int index, const std::string& path) {
    ShowText(txbDirectory[index], Display(path));
    ApplyFolderToolTip(index);
}

void MainWindow::ApplyFolderToolTip(int index) {
    ToolTipWhenLonger(txbDirectory[index], kFolderToolTipLength);
}

void MainWindow::RefreshControlsFromSetup() {
    // Only the source (0) and target (1) fields come from the setup; the setups-folder field (2)
    // is left alone.
    for (int i = 0; i < 2; ++i)
        SetFolderField(i, i == 0 ? setup_.SourceFolder : setup_.TargetFolder);
    ShowCheck(chkSuppressDetailedReports, setup_.SuppressDetailedReports);
    ShowCheck(chkSaveSetupOnQuit, setup_.SaveSetupOnQuit);
    ShowCheck(chkWarnIfEarlier, setup_.WarnIfEarlier);
    ShowCheck(chkWarnIfSmaller, setup_.WarnIfSmaller);
    ShowCheck(chkExcludeFilesInSourceFolder, setup_.ExcludeFilesInSourceFolder);
    ShowCheck(chkIncludeSubfolders, setup_.IncludeSubfolders);
    ShowCheck(chkPauseAfterFirstCopy, setup_.PauseAfterFirstCopy);
    ShowCheck(chkPauseAfterFirstDelete, setup_.PauseAfterFirstDelete);
    ShowCheck(chkDisableOutputToFile, setup_.DisableOutputToFile);
    ShowIndex(cboPercent, setup_.PercentIndex);
    ShowIndex(cboModifiedSince, setup_.ModifiedSinceIndex);
    ShowText(txbExcludedFilepaths, QString::fromStdString(setup_.ExcludedFilepaths));
    ShowText(txbFileExtension, QString::fromStdString(setup_.FileExtension));
    ShowText(txbReportFile, Display(setup_.ReportFile));
    ToolTipWhenLonger(txbExcludedFilepaths, kFolderToolTipLength);
    cmdClearFolder[2]->setVisible(!setup_.ExcludedFilepaths.empty());
    cmdClearFolder[4]->setVisible(!setup_.ReportFile.empty());
    // The pause boxes are off while detailed reports are suppressed (during
    // an operation the whole window is).
    if (!operationRunning_) {
        chkPauseAfterFirstCopy->setEnabled(!setup_.SuppressDetailedReports);
        chkPauseAfterFirstDelete->setEnabled(!setup_.SuppressDetailedReports);
    }

    // The blocker lasts to the end of the method, so rebuilding the list raises no selection
    // signals. The earlier selection is kept when it still exists, else the first entry: with
    // entry 3 selected and two folders left, entry 0 is shown.
    const QSignalBlocker block(cboIncludedFolders);
    const int shown = cboIncludedFolders->currentIndex();
    cboIncludedFolders->clear();
    for (const std::string& name : setup_.IncludedSubfolders)
        cboIncludedFolders->addItem(Display(name));
    if (cboIncludedFolders->count() > 0)
        cboIncludedFolders->setCurrentIndex(
            shown >= 0 && shown < cboIncludedFolders->count() ? shown : 0);
}

void MainWindow::InitializeMainWindow() {
    lblNumSetups->clear();
    lblNumSubfolders->clear();
    lblTargetFolderIsEmpty->clear();
    lblFreeSpace->clear();
    lblIntro->setText(QString::fromStdString(GetText(352)));
    lblIntro->hide();
    chkIncludeSubfolders->hide();
    lblWarningReFilesInUse->setText(QString::fromStdString(GetText(5)));
    lblWarningReFilesInUse->hide();
    txbSetupFile->clear();
    txbSetupFile->hide();
    lblSelectedSetup->hide();
    txbReportFile->show();

    // The lists are filled before ResetSetup and the refresh, so the setup's indexes have entries
    // to select.
    cboPercent->clear();
    for (const std::string& entry : PercentList())
        cboPercent->addItem(QString::fromStdString(entry));
    cboModifiedSince->clear();
    for (const ModifiedSinceEntry& entry : ModifiedSinceList())
        cboModifiedSince->addItem(QString::fromStdString(entry.text), entry.days);

    ResetSetup(setup_);
    chkPauseAfterFirstCopy->setEnabled(true);
    chkPauseAfterFirstDelete->setEnabled(true);
    chkExcludeFilesInSourceFolder->hide();
    fraMenu->setEnabled(true);
    RefreshControlsFromSetup();
}

// The setup is taken from the box first so validation sees exactly what is shown;
// RevalidateFileExtension may rewrite the value, and the box then shows the result.
void MainWindow::OnFileExtensionFocusLost() {
    setup_.FileExtension = txbFileExtension->text().toStdString();
    RevalidateFileExtension(setup_.FileExtension, *this);
    ShowText(txbFileExtension, QString::fromStdString(setup_.FileExtension));
}

void MainWindow::OnExcludedFilepathsFocusLost() {
    ToolTipWhenLonger(txbExcludedFilepaths, kFolderToolTipLength);
}

// Reads the new state from setup_, so it has to run after the checkbox binding has stored it.
// Checking saves the pause values and clears them; unchecking turns back on only those that were 1
// when saved. Example: copy paused and delete not, then check and uncheck, gives copy paused and
// delete not again.
void MainWindow::OnSuppressDetailedReportsToggled() {
    if (setup_.SuppressDetailedReports) {
        rememberedPauseAfterFirstCopy_ = setup_.PauseAfterFirstCopy;
        rememberedPauseAfterFirstDelete_ = setup_.PauseAfterFirstDelete;
        setup_.PauseAfterFirstCopy = 0;
        setup_.PauseAfterFirstDelete = 0;
    } else {
        if (rememberedPauseAfterFirstCopy_ == 1) setup_.PauseAfterFirstCopy = 1;
        if (rememberedPauseAfterFirstDelete_ == 1) setup_.PauseAfterFirstDelete = 1;
    }
    ShowCheck(chkPauseAfterFirstCopy, setup_.PauseAfterFirstCopy);
    ShowCheck(chkPauseAfterFirstDelete, setup_.PauseAfterFirstDelete);
    chkPauseAfterFirstCopy->setEnabled(!setup_.SuppressDetailedReports);
    chkPauseAfterFirstDelete->setEnabled(!setup_.SuppressDetailedReports);
}

// The list index is stored in the setup's 16-bit field; focus moves on only once formReady_ is
// set.
void MainWindow::OnPercentChosen(int index) {
    setup_.PercentIndex = static_cast<std::int16_t>(index);
    if (formReady_) FocusNextStep();
}

void MainWindow::OnModifiedSinceChosen(int index) {
    setup_.ModifiedSinceIndex = static_cast<std::int16_t>(index);
    if (formReady_) FocusNextStep();
}

void MainWindow::OnIncludedFoldersChosen() {
    if (formReady_) FocusNextStep();
}

// Runs on each tick of Clock: the tooltips follow the current paths, and an empty report file
// forces "disable output to file" off and greys that box out.
void MainWindow::OnClockTick() {
    ToolTipWhenLonger(txbSetupFile, kPathToolTipLength);
    ToolTipWhenLonger(txbReportFile, kPathToolTipLength);
    if (setup_.ReportFile.empty() && setup_.DisableOutputToFile != 0) {
        setup_.DisableOutputToFile = 0;
        ShowCheck(chkDisableOutputToFile, 0);
    }
    cmdClearFolder[2]->setVisible(!setup_.ExcludedFilepaths.empty());
    cmdClearFolder[4]->setVisible(!setup_.ReportFile.empty());
    // While an operation runs the window's controls stay disabled.
    if (!operationRunning_) chkDisableOutputToFile->setEnabled(!setup_.ReportFile.empty());
    // The counter climbs only while the flag is set: counting from 0, the flag is cleared on the
    // eleventh tick.
    if (JustSavedOrLoaded && ++JustSavedOrLoadedTicks > 10) JustSavedOrLoaded = false;
}

void MainWindow::OnClock2Tick() {
    DialogJustClosed = false;
}

// Points the user at the first missing step: source folder, then target folder, then backup of
// modified files. Nothing happens while the window is hidden or the menu frame is disabled.
void MainWindow::FocusNextStep() {
    if (!isVisible() || !fraMenu->isEnabled()) return;
    if (setup_.SourceFolder.empty()) {
        SetFocusSafely(cmdSpecifyDirectory[0]);
    } else if (setup_.TargetFolder.empty()) {
        SetFocusSafely(cmdSpecifyDirectory[1]);
    } else {
        SetFocusSafely(cmdBackupModifiedFiles);
    }
}

// Turns the four operation buttons on; nothing in this method turns any of them off.
void MainWindow::EnableOperationCommands() {
    for (QPushButton* button :
         {cmdBackupAllFiles, cmdCheckBackupState, cmdBackupModifiedFiles, cmdDeleteAllBackupFiles})
        button->setEnabled(true);
}

}  // namespace tarnwell::ui
