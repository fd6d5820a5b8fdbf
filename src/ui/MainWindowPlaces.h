#pragma once
// Where the main window's controls stand, for the windows that place
// themselves by them (the report window, "Report file options", the
// confirmation window), and the twips arithmetic of placing. The main window
// gives those controls the object names below; a control it does not have
// counts as standing at its top left.

#include <QRect>

class QWidget;

namespace tarnwell::ui {

namespace MainControl {
inline constexpr char kTargetFolderBox[] = "txbDirectory1";  // txbDirectory(1)
inline constexpr char kListSubFolders[] = "cmdListSubFolders";
inline constexpr char kPauseAfterFirstCopy[] = "chkPauseAfterFirstCopy";
inline constexpr char kReportScreen[] = "cmdReportScreen";
inline constexpr char kMenu[] = "fraMenu";  // the frame of the command buttons
}  // namespace MainControl

// The named control's rectangle within the main window, in twips.
QRect ControlRectTwips(QWidget* mainWindow, const char* name);
// A top-level window's rectangle on the screen, in twips. Windows are placed
// by their insides, without the frame the desktop adds.
QRect WindowRectTwips(const QWidget* window);
// Places a top-level window's inside at (left, top) on the screen, in twips.
void MoveWindowTwips(QWidget* window, int left, int top);

// A control's rectangle within its window, in twips, and setting it.
QRect RectTwips(const QWidget* control);
void SetRectTwips(QWidget* control, int left, int top, int width, int height);

}  // namespace tarnwell::ui
