#pragma once
// Driving the select-subfolders window: it reads the disk once it is up, so
// a test acts on it only after the rows are complete.

#include <QString>
#include <functional>

class QCheckBox;

namespace tarnwell::ui {
class SubfolderSelectionWindow;
}

namespace tarnwell::test {

// Once a select-subfolders window is up as the modal window and has read its
// rows, runs `act` on it. Fails the test if none is ready within ten seconds.
void WhenSubfoldersRead(std::function<void(ui::SubfolderSelectionWindow&)> act);

// The visible row box of the subfolder `name`; fails the test when none shows it.
QCheckBox* SubfolderBox(const ui::SubfolderSelectionWindow& window, const QString& name);

}  // namespace tarnwell::test
