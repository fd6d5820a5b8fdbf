#pragma once
// A plain window standing in for the main window: the controls that the
// report and question windows place themselves by, at known places, under the
// object names the main window gives them.

#include <QWidget>

class QPushButton;
class QRadioButton;

namespace tarnwell::test {

class MainWindowStandIn : public QWidget {
  public:
    // Shown, 640 x 600 pixels at (300, 100).
    MainWindowStandIn();

    QWidget* const fraMenu;
    QWidget* const txbTargetFolder;
    QPushButton* const cmdListSubFolders;
    QWidget* const chkPauseAfterFirstCopy;
    QPushButton* const cmdReportScreen;
};

// Clicks an option button on its indicator (a click beside its text misses it).
void ClickOption(QRadioButton* option);

}  // namespace tarnwell::test
