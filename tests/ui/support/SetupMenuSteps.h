#pragma once
// Steps through the main window's setup menus as a user takes them: opening
// the menus, answering the "Setup saved" pop-up, reading a written file.

#include <QRect>
#include <QString>
#include <string>

namespace tarnwell::ui {
class MainWindow;
}

namespace tarnwell::test {

// "Setup", then "Load setup" or "Save setup": the sub-menu is open.
void OpenSaveSetupMenu(ui::MainWindow& window, bool loadMode);

// What the next pop-up showed before it was clicked away.
struct PopUpSeen {
    bool shown = false;
    QString text;
    QRect geometry;  // on the screen
    QRect subMenu;   // the sub-menu's place on the screen meanwhile
    bool subMenuShown = false;
};
// Clicks the next pop-up away as soon as it is up, noting what it showed.
// Only for a pop-up that is sure to come: the test fails if none does.
void ClickNextPopUp(ui::MainWindow& window, PopUpSeen& seen);

// The bytes of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);

}  // namespace tarnwell::test
