// The source side of the window: how many subfolders the source has, which
// are included (chosen in the select-subfolders window), and the include-all
// and exclude-files boxes.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "folders/SubfolderSummary.h"
#include "setup/Captions.h"
#include "setup/ProgramText.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowPlaces.h"
#include "ui/ReportWindow.h"
#include "ui/SubfolderSelectionWindow.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "util/StringUtil.h"

namespace tarnwell::ui {
namespace {

// Passed to the select-subfolders window as its MaxRows.
constexpr int kSubfolderRowsShown = 11;

// Over the command buttons: from the menu's left edge and a little below
// "List included subfolders" to just inside the main window's right and
// bottom edges. Where the menu leaves less room than the window's minimum
// width, the window reaches further left.
void PlaceInsideMainWindow(QWidget& window, QWidget& mainWindow) {
    // Everything here is in twips. With the main window at x 1000 and 9000 wide, the right edge is
    // 9850. The left edge is 1040 plus the menu's x, unless the window's minimum width pushes it
    // further left.
    const QRect main = WindowRectTwips(&mainWindow);
    const int right = main.x() + main.width() - 150;
    const int menuLeft = main.x() + ControlRectTwips(&mainWindow, MainControl::kMenu).x() + 40;
    const int width = std::max(right - menuLeft, Twips::FromPixels(window.minimumWidth(), &window));
    const int top =
        main.y() + ControlRectTwips(&mainWindow, MainControl::kListSubFolders).y() + 600;
    // The height runs from top down to 200 twips above the main window's bottom; the window is
    // then moved so its right edge sits at right.
    const int height = main.y() + main.height() - 200 - top;
    window.resize(Twips::ToPixels(width, &window), Twips::ToPixels(height, &window));
    MoveWindowTwips(&window, right - width, top);
}

}  // namespace

// Shows the source folder's state and keeps setup_ in step with it: it adds the trailing
// separator, and it clears the exclude-files flag when the folder holds no files directly. Every
// path through it enables the operation commands before returning.
void MainWindow::RefreshSourceFolderDisplay() {
    const QString listFolders = QString::fromStdString(GetText(19));
    const QString listFiles = QString::fromStdString(GetText(21));
    cmdListSubFolders->setText(listFolders);
    // With no source, the subfolder controls are hidden and the introduction is shown on top.
    // Focus moves to the specify-source button only when the window is visible and that button is
    // enabled.
    if (setup_.SourceFolder.empty()) {
        cmdClearFolder[0]->hide();
        cmdSelectSubfolders->show();
        cmdSelectSubfolders->setEnabled(true);
        for (QWidget* control :
             std::initializer_list<QWidget*>{cboIncludedFolders, cmdRemoveSubfolder,
                                             chkIncludeSubfolders, chkExcludeFilesInSourceFolder})
            control->hide();
        lblNumSubfolders->clear();
        cmdListSubFolders->setEnabled(true);
        EnableOperationCommands();
        lblIntro->show();
        lblIntro->raise();
        if (isVisible() && cmdSpecifyDirectory[0]->isEnabled())
            SetFocusSafely(cmdSpecifyDirectory[0]);
        return;
    }

    lblSkipFilepaths->show();
    cmdClearFolder[2]->setVisible(!setup_.ExcludedFilepaths.empty());
    lblIntro->hide();
    // The separator is added to setup_.SourceFolder in place, so the field, the counts and
    // anything saved later all see it.
    EnsureTrailingBackslash(setup_.SourceFolder);
    SetFolderField(0, setup_.SourceFolder);
    std::string error;
    int errorNumber = 0;
    // A negative count means failure, and errorNumber tells which kind.
    const std::int32_t subfolders = CountSubfolders(setup_.SourceFolder, error, errorNumber);
    double size = 0;
    const std::int32_t files = CountFilesInFolder(setup_.SourceFolder, "*.*", false, error, size);
    chkExcludeFilesInSourceFolder->show();
    if (files == 0) {
        // Nothing lies directly in the source folder to exclude.
        setup_.ExcludeFilesInSourceFolder = 0;
        chkExcludeFilesInSourceFolder->setChecked(false);
    }
    chkExcludeFilesInSourceFolder->setEnabled(files != 0);
    cmdClearFolder[0]->show();
    cmdListSubFolders->setEnabled(true);

    const std::size_t included = setup_.IncludedSubfolders.size();
    lblNumSubfolders->setText(
        QString::fromStdString(SubfolderSummaryText(subfolders, errorNumber, included)));
    // Here there are no subfolders, or the count failed, and the list button lists files instead.
    // The button is disabled only when the folder is missing or access is refused; other failures
    // leave it usable.
    if (subfolders <= 0) {
        chkIncludeSubfolders->hide();
        if (subfolders < 0 &&
            (errorNumber == kErrorAccessDenied || errorNumber == kErrorPathNotFound))
            cmdListSubFolders->setEnabled(false);
        cmdSelectSubfolders->setEnabled(false);
        cboIncludedFolders->hide();
        cmdRemoveSubfolder->hide();
        cmdListSubFolders->setText(listFiles);
        EnableOperationCommands();
        FocusNextStep();
        return;
    }

    cmdSelectSubfolders->setEnabled(true);
    // The included list and its remove button show only when at least one subfolder is included.
    cboIncludedFolders->setVisible(included >= 1);
    cmdRemoveSubfolder->setVisible(included >= 1);
    if (included == 0) {
        chkIncludeSubfolders->hide();
        cmdListSubFolders->setText(listFiles);
    } else if (OfferIncludeAllSubfolders(setup_.SourceFolder, setup_.IncludedSubfolders)) {
        chkIncludeSubfolders->setText(
            QString::fromStdString(IncludeAllSubfoldersCaption(included)));
        chkIncludeSubfolders->show();
    } else {
        chkIncludeSubfolders->hide();
    }
    // Selects the first included subfolder, or nothing when the list is empty.
    cboIncludedFolders->setCurrentIndex(included == 0 ? -1 : 0);
    EnableOperationCommands();
    // Focus is left where it is while the report window is showing.
    if (!reportWindow_->isVisible()) FocusNextStep();
}

void MainWindow::OnIncludeSubfoldersToggled() {
    RefreshSourceFolderDisplay();
}

void MainWindow::OnRemoveSubfolderClicked() {
    // The combo box's index is used directly as an index into IncludedSubfolders. With nothing
    // selected (-1), or an index past the end, nothing is removed.
    const int shown = cboIncludedFolders->currentIndex();
    if (shown < 0 || shown >= static_cast<int>(setup_.IncludedSubfolders.size())) return;
    setup_.IncludedSubfolders.erase(setup_.IncludedSubfolders.begin() + shown);
    RefreshControlsFromSetup();
    RefreshSourceFolderDisplay();
}

void MainWindow::OnSelectSubfoldersClicked() {
    if (setup_.SourceFolder.empty()) {
        Notify("The source disk or folder must first be specified.",
               std::string(captions::cmdSelectSubfolders), MessageIcon::Information);
        return;
    }
    SubfolderSelectionWindow window(this);
    window.Instruction =
        std::string("Select subfolders of the source folder ") + "to be INCLUDED in the backup";
    window.Folder = setup_.SourceFolder;
    window.MaxRows = kSubfolderRowsShown;
    // The included names go in joined by CRLF, the same separator the result is split on below.
    window.IncludedText = JoinList(setup_.IncludedSubfolders, "\r\n", false);
    window.TargetFolder = setup_.TargetFolder;
    window.setFont(font());
    PlaceInsideMainWindow(window, *this);
    // The box is hidden while the modal window is up; the refresh afterwards decides whether it
    // shows again.
    chkIncludeSubfolders->hide();
    window.ShowModally();

    if (window.Accepted) {
        // The names come back exactly as they are on disk, one a line.
        std::vector<std::string> names;
        // Accepting replaces the whole included list, and cancelling leaves it as it was. The
        // display is refreshed in both cases.
        SplitString(window.ResultText, "\r\n", 1, names, false);
        setup_.IncludedSubfolders = std::move(names);
        RefreshControlsFromSetup();
    }
    RefreshSourceFolderDisplay();
    FocusNextStep();
}

}  // namespace tarnwell::ui
