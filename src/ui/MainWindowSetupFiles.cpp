// The sub-menu's commands: the setup kept for the next run, setup files
// chosen in the file dialogs, and both at once.

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "setup/NextRunFile.h"
#include "setup/ProgramText.h"
#include "setup/SetupFile.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"
#include "ui/PopUpWindow.h"

namespace tarnwell::ui {
namespace {

constexpr char kSetupFileExtension[] = "tnw";

// The dialogs' filter is program text 118 followed by the extension pattern, in the form "<text>
// (*.tnw)".
QString SetupFileFilter() {
    return QString::fromStdString(GetText(118)) + " (*." + kSetupFileExtension + ")";
}

// The name the user chose, with ".tnw" appended unless it already ends in
// that extension (in any case).
std::string WithSetupFileExtension(std::string path) {
    // For example, a chosen "daily" becomes "daily.tnw", while "daily.tnw" stays as it is.
    if (GetFileExtension(path, true) != kSetupFileExtension) {
        path += '.';
        path += kSetupFileExtension;
    }
    return path;
}

}  // namespace

// An empty path fails without saving. The pop-up follows only a successful save, so callers report
// a failure themselves.
bool MainWindow::SaveCurrentSetup(const std::string& path, bool showConfirmation) {
    if (path.empty() || !tarnwell::SaveSetupToFile(path, setup_)) return false;
    if (showConfirmation) ShowSetupSavedPopUp();
    return true;
}

// Shows the name box and its label together; ShowSetupFileIfNamed can hide both again.
void MainWindow::ShowSetupFile(const std::string& path) {
    txbSetupFile->setText(QFile::decodeName(QByteArray::fromStdString(path)));
    txbSetupFile->show();
    lblSelectedSetup->show();
}

void MainWindow::ShowSetupFileIfNamed() {
    // The box and its label are visible only while the box holds a name.
    const bool named = !txbSetupFile->text().isEmpty();
    txbSetupFile->setVisible(named);
    lblSelectedSetup->setVisible(named);
}

void MainWindow::OnSaveSetupForNextRunClicked() {
    if (LoadMode) {
        // The setup of the last run is not the setup file last named.
        ClearSetupFileDisplay();
        LoadSetupOfLastRun();
        fraSaveSetup->hide();
    } else {
        if (!SaveCurrentSetup(NextRunFile(), true))
            Notify(GetText(116), GetText(31), MessageIcon::Exclamation);
        fraSaveSetup->hide();
        ShowSetupFileIfNamed();
    }
    CloseSetupMenus();
    // Quit skips its save for the next run while this flag is set, so a setup just saved or loaded
    // is not saved over.
    JustSavedOrLoaded = true;
    JustSavedOrLoadedTicks = 0;
}

void MainWindow::OnSaveSetupAsOperationFileClicked() {
    fraSetup->hide();
    if (LoadMode) {
        LoadSetupFromSetupFile();
    } else {
        SaveSetupInSetupFile();
    }
    FinishSaveSetupMenu();
}

void MainWindow::OnSaveSetupInBothWaysClicked() {
    fraSaveSetup->hide();
    if (LoadMode) {  // "Not now"
        CloseSetupMenus();
        // Load mode hid this button in OpenSaveSetupMenu, so it is shown again for the next
        // opening.
        cmdDontSaveSetup->show();
        return;
    }
    // No pop-up here, since SaveSetupInSetupFile shows one after the setup file is written.
    if (!SaveCurrentSetup(NextRunFile(), false))
        Notify(GetText(116), GetText(31), MessageIcon::Exclamation);
    SaveSetupInSetupFile();
    FinishSaveSetupMenu();
}

void MainWindow::FinishSaveSetupMenu() {
    fraSaveSetup->hide();
    ShowSetupFileIfNamed();
    lblWarningReFilesInUse->show();
    chkSuppressDetailedReports->show();
    fraMenu->setEnabled(true);
    FocusNextStep();
}

void MainWindow::LoadSetupFromSetupFile() {
    const QString chosen =
        Dialogs::OpenFileName(this, QString::fromStdString(GetText(114)), SetupFileFilter());
    // As after the report-file dialog, the release that closed this dialog must not reach a button
    // of the window.
    DialogJustClosed = true;
    Clock2.start();
    // Cancelled, the setup still is the one of the setup file last named.
    if (chosen.isEmpty()) return;
    ClearSetupFileDisplay();
    const std::string path = QFile::encodeName(chosen).toStdString();
    const SetupLoadResult result = LoadOperationFile(path, setup_, *this, false);
    // A file that ended early gets its own message, and any other code above zero gets the general
    // one. Codes at or below zero show no message.
    if (result.code == kSetupFileEndedEarly) {
        Notify(GetText(348) + "\n" + path + "\n\n" + GetText(349), GetText(31),
               MessageIcon::Exclamation);
    } else if (result.code > 0) {
        Notify(GetText(115) + "\n" + path, GetText(31), MessageIcon::Exclamation);
    }
    RefreshControlsFromSetup();
    RefreshSourceFolderDisplay();
    RefreshTargetFolderDisplay();
    // The name is shown only when the loaded setup has both a source and a target folder;
    // otherwise the display is cleared.
    if (setup_.SourceFolder.empty() || setup_.TargetFolder.empty()) {
        ClearSetupFileDisplay();
    } else {
        ShowSetupFile(path);
    }
    DisplayNumFilesInSetupsFolder();
}

void MainWindow::SaveSetupInSetupFile() {
    const QString chosen =
        Dialogs::SaveFileName(this, QString::fromStdString(GetText(117)), SetupFileFilter());
    if (chosen.isEmpty()) return;
    const std::string path = WithSetupFileExtension(QFile::encodeName(chosen).toStdString());
    // An existing file is overwritten only after Yes; any other answer leaves the file and the
    // display unchanged.
    if (FileExists(path) && !AskYes(GetText(119) + " " + path + "?", GetText(120),
                                    MessageIcon::None, MessageAnswer::Yes))
        return;
    if (SaveCurrentSetup(path, true)) {
        ShowSetupFile(path);
        // The saved file may lie in the setups folder, so its count of setup files is shown again.
        DisplayNumFilesInSetupsFolder();
    } else {
        Notify(GetText(121) + " " + path + ".", GetText(31), MessageIcon::Exclamation);
        // After a failed save, no name stays on display that the setup was not saved under.
        ClearSetupFileDisplay();
    }
}

}  // namespace tarnwell::ui
