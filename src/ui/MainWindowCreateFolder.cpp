// "Create subfolder": a new folder inside the target, offered as the new target.

#include <QFile>
#include <QLabel>

#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "setup/Captions.h"
#include "setup/ProgramText.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"
#include "util/StringUtil.h"

namespace tarnwell::ui {
namespace {

// `text` with the first `placeholder` replaced by `value`.
std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

// Needs a set target that still exists, asks for a name prefilled from the target's path, creates
// target plus name, then offers the new folder as the target, which must pass the same validation
// as a picked folder.
void MainWindow::OnCreateSubFolderClicked() {
    const std::string title(captions::cmdCreateSubFolder);
    const std::string target = setup_.TargetFolder;
    if (target.empty()) {
        Notify("A target folder must first be specified.", title, MessageIcon::Information);
        return;
    }
    // When a stored target has gone missing, the user may clear it; the setup file display is
    // hidden either way and nothing is created.
    if (!FolderExists(target)) {
        if (AskYes(GetText(43) + "\n\n" + GetText(82), title, MessageIcon::Question,
                   MessageAnswer::Yes)) {
            setup_.TargetFolder.clear();
            RefreshTargetFolderDisplay();
        }
        ClearSetupFileDisplay();
        return;
    }

    bool outOfRange = false;
    // GetPathComponentFromEnd with position 0 supplies the text the name dialog starts with.
    const std::string suggestion = GetPathComponentFromEnd(target, 0, outOfRange);
    const std::optional<QString> answer =
        Dialogs::InputText(this, QString::fromStdString(title),
                           QString::fromStdString(Replaced(GetText(374), "C:\\", target)),
                           QFile::decodeName(QByteArray::fromStdString(suggestion)));
    // A cancelled dialog (no value) or an empty answer ends without a message.
    if (!answer || answer->isEmpty()) return;
    // A name, never a path: separators are dropped.
    const std::string name = RemoveChars(QFile::encodeName(*answer).toStdString(), "/");
    // An answer made only of separators, such as "//", is empty once they are removed, so nothing
    // is created.
    if (name.empty()) return;

    // Plain concatenation relies on the target ending in a separator, which AcceptChosenFolder
    // ensures through EnsureTrailingBackslash.
    std::string path = target + name;
    if (FolderExists(path)) {
        Notify(GetText(375) + " " + path, title, MessageIcon::Information);
        return;
    }
    if (!CreateFolder(path)) {
        std::string text = GetText(377);
        // When creation fails because a file already has that name, the message adds the name and
        // the target folder.
        if (FileExists(path)) text += GetText(387) + name + GetText(386) + "\n" + target + ".";
        Notify(text, title, MessageIcon::Exclamation);
        return;
    }
    Notify(GetText(376) + " " + path, title, MessageIcon::Information);
    if (!AskYes(Replaced(GetText(378), "E:\\", path), title, MessageIcon::Question,
                MessageAnswer::Yes))
        return;
    // The separator is added before validation, so the path is checked and stored in the same form
    // as a picked folder; a refused folder leaves the old target in place.
    EnsureTrailingBackslash(path);
    if (!ValidateTargetFolder(path)) return;
    setup_.TargetFolder = path;
    RefreshTargetFolderDisplay();
    ClearSetupFileDisplay();
}

}  // namespace tarnwell::ui
