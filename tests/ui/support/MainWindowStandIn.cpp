/*
 * Builds a shown top-level widget that carries the target-folder box, the pause check box and a
 * menu frame holding two buttons. Each gets the main window's object name and a fixed geometry, so
 * tests can place report and question windows against known spots. ClickOption clicks an option
 * button at its indicator.
 */
#include "MainWindowStandIn.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ui/MainWindowPlaces.h"

namespace tarnwell::test {

MainWindowStandIn::MainWindowStandIn()
    : fraMenu(new QWidget(this)),
      txbTargetFolder(new QLineEdit(this)),
      cmdListSubFolders(new QPushButton(QStringLiteral("List included subfolders"), fraMenu)),
      chkPauseAfterFirstCopy(new QCheckBox(QStringLiteral("Pause after first copy"), this)),
      cmdReportScreen(new QPushButton(QStringLiteral("Display report screen"), fraMenu)) {
    using namespace tarnwell::ui;
    // These object names are how the windows under test find the controls, so they must match the
    // main window's.
    fraMenu->setObjectName(MainControl::kMenu);
    txbTargetFolder->setObjectName(MainControl::kTargetFolderBox);
    cmdListSubFolders->setObjectName(MainControl::kListSubFolders);
    chkPauseAfterFirstCopy->setObjectName(MainControl::kPauseAfterFirstCopy);
    cmdReportScreen->setObjectName(MainControl::kReportScreen);

    setGeometry(300, 100, 640, 600);
    txbTargetFolder->setGeometry(20, 80, 400, 24);
    chkPauseAfterFirstCopy->setGeometry(40, 160, 300, 24);
    fraMenu->setGeometry(10, 300, 620, 200);
    // Child geometry is relative to fraMenu. The list button therefore sits at (10 + 10, 300 + 20)
    // = (20, 320) in the window.
    cmdListSubFolders->setGeometry(10, 20, 200, 30);
    cmdReportScreen->setGeometry(10, 60, 200, 30);
    show();
}

void ClickOption(QRadioButton* option) {
    // x = 6 lands on the indicator at the left edge; y is the vertical middle.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

}  // namespace tarnwell::test
