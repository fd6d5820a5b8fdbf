/*
 * Drives the setup menus with real mouse clicks: the Setup button first, then the load or save
 * entry. ClickNextPopUp registers a callback with WhenModalShown. The callback copies the pop-up's
 * message and geometry, plus the save sub-menu's visibility and screen rectangle, then clicks the
 * message away.
 */
#include "SetupMenuSteps.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "MainWindowHarness.h"
#include "ui/MainWindow.h"
#include "ui/PopUpWindow.h"

namespace tarnwell::test {

void OpenSaveSetupMenu(ui::MainWindow& window, bool loadMode) {
    QTest::mouseClick(window.cmdSetup, Qt::LeftButton);
    QTest::mouseClick(loadMode ? window.cmdLoadSetup : window.cmdSaveSetup, Qt::LeftButton);
}

void ClickNextPopUp(ui::MainWindow& window, PopUpSeen& seen) {
    // `window` and `seen` are captured by reference, so both must still exist when the callback
    // runs.
    WhenModalShown([&window, &seen](QWidget* popUp) {
        seen.shown = true;
        seen.text = window.PopUps().lblMessage->text();
        seen.geometry = popUp->geometry();
        seen.subMenuShown = window.fraSaveSetup->isVisible();
        seen.subMenu =
            QRect(window.fraSaveSetup->mapToGlobal(QPoint(0, 0)), window.fraSaveSetup->size());
        QTest::mouseClick(window.PopUps().lblMessage, Qt::LeftButton);
    });
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    // Streaming the whole buffer copies the bytes unchanged. A file that could not be opened adds
    // nothing, which leaves "".
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace tarnwell::test
