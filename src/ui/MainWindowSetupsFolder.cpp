// The setups folder on the main window: how many setup files it holds, and
// "Use multiple backup", which brings its controls out.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdint>

#include "folders/FolderQueries.h"
#include "setup/Captions.h"
#include "ui/MainWindow.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

constexpr int kNoFolderPointSize = 8;
constexpr int kCountPointSize = 10;

QString SetupFilesCaption(int count) {
    if (count < 0) return QString::fromUtf8(captions::lblNumSetupsNoFolder);
    if (count == 0) return QString::fromUtf8(captions::lblNumSetupsNone);
    if (count == 1) return QString::fromUtf8(captions::lblNumSetupsOne);
    return QString::fromUtf8(captions::lblNumSetupsMany)
        .replace(QString::fromUtf8(captions::lblNumSetupsManyCount), QString::number(count));
}

}  // namespace

void MainWindow::DisplayNumFilesInSetupsFolder() {
    NumSetupFiles = -1;
    if (!setupsFolder_.empty()) {
        std::string error;
        double size = 0;
        const std::int32_t count = CountFilesInFolder(setupsFolder_, "*.tnw", false, error, size);
        NumSetupFiles = static_cast<std::int16_t>(std::min<std::int32_t>(count, INT16_MAX));
    }
    lblNumSetups->setText(SetupFilesCaption(NumSetupFiles));
    lblNumSetups->setFont(RelativeFont(lblNumSetups->font(),
                                       NumSetupFiles < 0 ? kNoFolderPointSize : kCountPointSize));
    // "Clear" stands beside the setups folder's field only while that is shown.
    cmdClearFolder[3]->setVisible(!setupsFolder_.empty() && !txbDirectory[2]->isHidden());
    cmdMultipleBackup->setEnabled(true);
}

void MainWindow::OnUseMultipleBackupClicked() {
    cmdUseMultipleBackup->hide();
    lblMultipleBackupExplanation->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{
             cmdSpecifyDirectory[2], cmdMultipleBackup, txbDirectory[2], lblNumSetups})
        control->show();
    cmdClearFolder[3]->setVisible(!setupsFolder_.empty());
}

}  // namespace tarnwell::ui
