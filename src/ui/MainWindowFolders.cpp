// Choosing, refusing and clearing the source, target and setups folders.

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

#include "engine/FolderRules.h"
#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "platform/FileStatus.h"
#include "platform/SettingsStore.h"
#include "setup/Captions.h"
#include "setup/ProgramText.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"
#include "util/DiskSpace.h"

namespace tarnwell::ui {
namespace {

// The folder as the core must see it: a link named as a folder is never
// followed, so a link chosen in the picker is resolved to its folder here.
std::string ResolvedFolder(const QString& chosen) {
    // realpath with a null buffer allocates the result, which std::free releases; when it fails,
    // for example on a path it cannot resolve, the encoded chosen path is used as it is.
    std::string path = QFile::encodeName(chosen).toStdString();
    if (char* real = realpath(path.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    return path;
}

}  // namespace

// Index 0 is the source, 1 the target and 2 the setups folder; only the source uses text 22. A
// cancelled picker returns an empty string and changes nothing, but the tooltip is still
// refreshed.
void MainWindow::OnSpecifyDirectoryClicked(int index) {
    const QString title = QString::fromStdString(GetText(index == 0 ? 22 : 23));
    const QString chosen = Dialogs::FolderName(this, title);
    if (!chosen.isEmpty()) AcceptChosenFolder(index, ResolvedFolder(chosen));
    ApplyFolderToolTip(index);
}

// Checks run in order (recycle bin, write probe, refusal rules), and the first that fails returns
// false with setup_ left unchanged; only then is the folder stored and shown.
bool MainWindow::AcceptChosenFolder(int index, const std::string& chosen) {
    const std::string caption(captions::cmdSpecifyDirectory[static_cast<std::size_t>(index)]);
    if (IsRecycleBin(chosen)) {
        Notify("A recycle bin cannot be a backup source or target.", caption,
               MessageIcon::Exclamation);
        return false;
    }
    std::string path = chosen;
    EnsureTrailingBackslash(path);
    std::string error;
    // Only the target is probed for writing; the other indexes get 0 and skip this branch.
    if (const int probe = index == 1 ? ProbeFolderWrite(path) : 0; probe != 0) {
        // A full disk is not a write-protected one.
        if (IsWriteRefusal(probe)) {
            Notify("The target folder is on a write-protected disk.", "Disk is write-protected",
                   MessageIcon::Information);
        } else {
            Notify("The target folder cannot be written to (" + ErrorText(probe) + ").", caption,
                   MessageIcon::Exclamation);
        }
        return false;
    }
    if (index == 0) {
        // SourceFolderRefusal returns 0 when the source is acceptable; 24 shows text 24 alone,
        // while any other non-zero value shows the path followed by text 25.
        const int refusal = SourceFolderRefusal(path, setup_.TargetFolder);
        if (refusal != 0) {
            Notify(refusal == 24 ? GetText(24) : path + "\n\n" + GetText(25),
                   std::string(captions::cmdSpecifyDirectory[0]), MessageIcon::Exclamation);
            return false;
        }
    } else if (!ValidateTargetFolder(path)) {
        return false;
    }

    switch (index) {
        case 0:
            setup_.SourceFolder = path;
            // The included subfolders and the exclude flag belong to the old source, so a new
            // source resets them before the controls are refreshed.
            setup_.IncludedSubfolders.clear();
            setup_.ExcludeFilesInSourceFolder = 0;
            RefreshControlsFromSetup();
            RefreshSourceFolderDisplay();
            break;
        case 1:
            setup_.TargetFolder = path;
            SetFolderField(1, path);
            RefreshTargetFolderDisplay(true);
            // A folder that may be written to on a disk whose top folder may
            // not is kept, with a warning.
            if (FolderExists(setup_.TargetFolder) &&
                IsWriteProtected(MountPointOf(setup_.TargetFolder), error)) {
                Notify(GetText(405), std::string(captions::cmdSpecifyDirectory[1]),
                       MessageIcon::Exclamation);
            }
            break;
        default:
            // The setups folder is kept outside setup_ and is written to the settings store as
            // soon as it is accepted.
            setupsFolder_ = path;
            SetFolderField(2, path);
            DisplayNumFilesInSetupsFolder();
            // An accepted path begins and ends with "/", so it has no blanks to trim.
            SaveToRegistry(*store_, kSetupsFolderKey, kSetupsFolderValue, path, false, *this);
            break;
    }
    // Every accepted change, whichever of the three folders it is, hides the setup file name.
    ClearSetupFileDisplay();
    return true;
}

// Shared by the folder picker and by "Create subfolder"; 0 accepts, 27 shows text 27 alone, and
// any other value shows the path followed by text 28.
bool MainWindow::ValidateTargetFolder(const std::string& path) {
    const int refusal = TargetFolderRefusal(path, setup_.SourceFolder);
    if (refusal == 0) return true;
    Notify(refusal == 27 ? GetText(27) : path + "\n\n" + GetText(28),
           std::string(captions::cmdSpecifyDirectory[1]), MessageIcon::Exclamation);
    return false;
}

// Button indexes do not match field indexes: 2 clears the skip list, 3 clears the setups folder
// shown in field 2 and also stores an empty value, and any other index, such as 4, clears the
// report file.
void MainWindow::OnClearFolderClicked(int index) {
    switch (index) {
        case 0:
            setup_.SourceFolder.clear();
            SetFolderField(0, "");
            RefreshSourceFolderDisplay();
            break;
        case 1:
            setup_.TargetFolder.clear();
            SetFolderField(1, "");
            RefreshTargetFolderDisplay(true);
            break;
        case 2:
            setup_.ExcludedFilepaths.clear();
            RefreshControlsFromSetup();
            break;
        case 3:
            setupsFolder_.clear();
            SetFolderField(2, "");
            DisplayNumFilesInSetupsFolder();
            SaveToRegistry(*store_, kSetupsFolderKey, kSetupsFolderValue, "", false, *this);
            break;
        default:
            // Without a report file there is nothing to disable, so the disable flag is reset
            // along with it.
            setup_.ReportFile.clear();
            setup_.DisableOutputToFile = 0;
            RefreshControlsFromSetup();
            txbReportFile->setToolTip({});
            break;
    }
}

void MainWindow::OnDirectoryClicked(int index) {
    // The index must be 0 to 2, because kKinds is read without a check.
    static constexpr const char* kKinds[] = {"Source", "Target", "Setups"};
    const std::string kind = kKinds[index];
    const std::string lower = index == 0 ? "source" : index == 1 ? "target" : "setups";
    Notify("Specify a " + lower + " folder by clicking on the '" + kind + " folder' button.",
           "How to specify a folder", MessageIcon::None);
}

}  // namespace tarnwell::ui
