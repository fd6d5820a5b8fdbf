#include "SetupMenuSteps.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "MainWindowHarness.h"
#include "ui/frmMain.h"
#include "ui/frmPopUp.h"

namespace tarnwell::test {

void OpenSaveSetupMenu(ui::frmMain& window, bool loadMode) {
    QTest::mouseClick(window.cmdSetup, Qt::LeftButton);
    QTest::mouseClick(loadMode ? window.cmdLoadSetup : window.cmdSaveSetup, Qt::LeftButton);
}

void ClickNextPopUp(ui::frmMain& window, PopUpSeen& seen) {
    WhenModalShown([&window, &seen](QWidget* popUp) {
        seen.shown = true;
        seen.text = window.PopUpWindow().lblMessage->text();
        seen.geometry = popUp->geometry();
        seen.subMenuShown = window.fraSaveSetup->isVisible();
        seen.subMenu =
            QRect(window.fraSaveSetup->mapToGlobal(QPoint(0, 0)), window.fraSaveSetup->size());
        QTest::mouseClick(window.PopUpWindow().lblMessage, Qt::LeftButton);
    });
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace tarnwell::test
