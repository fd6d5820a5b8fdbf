// The "Setup" button and its two menus: the setup menu (load, save, clear,
// restore) and the sub-menu that loads or saves, with its captions in either
// mode. Both menus stand beside the Setup button, over the option rows, and
// while one is open the command frame is disabled, so no operation starts.
// The "Setup saved" pop-up stands beside them.

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "setup/Captions.h"
#include "setup/SetupSnapshot.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowPlaces.h"
#include "ui/PopUpWindow.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

// The room between the Setup button and a menu beside it.
constexpr int kMenuGapTwips = 60;
// The sub-menu stands a little lower than the setup menu.
constexpr int kSaveSetupMenuBelowTopTwips = 120;
// The "Setup saved" pop-up: its size in twips, its time in milliseconds, and
// where it stands: a little below the Setup button's top, just beyond the
// sub-menu's far side.
constexpr int kSavedWidth = 2000;
constexpr int kSavedHeight = 380;
constexpr int kSavedInterval = 2000;
constexpr int kSavedBelowSetupButtonTwips = 420;
constexpr int kSavedBesideMenuTwips = 300;

QFrame* MenuFrame(QWidget* parent, const QString& name) {
    auto* menu = new QFrame(parent);
    menu->setObjectName(name);
    menu->setFrameStyle(QFrame::Panel | QFrame::Raised);
    menu->setAutoFillBackground(true);  // it covers the rows behind it
    new QVBoxLayout(menu);
    menu->hide();
    return menu;
}

QPushButton* MenuButton(QFrame* menu, const QString& name, std::string_view caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), menu);
    button->setObjectName(name);
    menu->layout()->addWidget(button);
    return button;
}

}  // namespace

void MainWindow::CreateSetupMenus() {
    cmdSetup = new QPushButton(QString::fromUtf8(captions::cmdSetup), fraMenu);
    cmdSetup->setObjectName("cmdSetup");
    // First in the command frame, so that the menus beside it stand over the
    // upper option rows, "Suppress display of detailed report" among them.
    qobject_cast<QBoxLayout*>(fraMenu->layout())->insertWidget(0, cmdSetup);

    fraSetup = MenuFrame(controlsArea_, "fraSetup");
    cmdLoadSetup = MenuButton(fraSetup, "cmdLoadSetup", captions::cmdLoadSetup);
    cmdSaveSetup = MenuButton(fraSetup, "cmdSaveSetup", captions::cmdSaveSetup);
    cmdClearSetup = MenuButton(fraSetup, "cmdClearSetup", captions::cmdClearSetup);
    cmdRestoreSetup = MenuButton(fraSetup, "cmdRestoreSetup", captions::cmdRestoreSetup);
    cmdKeepSetup = MenuButton(fraSetup, "cmdKeepSetup", captions::cmdKeepSetup);

    fraSaveSetup = MenuFrame(controlsArea_, "fraSaveSetup");
    cmdSaveSetupForNextRun =
        MenuButton(fraSaveSetup, "cmdSaveSetupForNextRun", captions::cmdSaveSetupForNextRun);
    cmdSaveSetupAsOperationFile = MenuButton(fraSaveSetup, "cmdSaveSetupAsOperationFile",
                                             captions::cmdSaveSetupAsOperationFile);
    cmdSaveSetupInBothWays =
        MenuButton(fraSaveSetup, "cmdSaveSetupInBothWays", captions::cmdSaveSetupInBothWays);
    cmdDontSaveSetup = MenuButton(fraSaveSetup, "cmdDontSaveSetup", captions::cmdDontSaveSetup);

    // The sub-menu covers "Suppress display of detailed report", which is
    // hidden meanwhile, and the setup file's name comes and goes: the rows
    // around them keep their places.
    for (QWidget* comesAndGoes : std::initializer_list<QWidget*>{chkSuppressDetailedReports,
                                                                 lblSelectedSetup, txbSetupFile}) {
        QSizePolicy policy = comesAndGoes->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        comesAndGoes->setSizePolicy(policy);
    }
}

void MainWindow::ConnectSetupMenus() {
    OnRelease(cmdSetup, &MainWindow::OnSetupClicked);
    const std::pair<QPushButton*, void (MainWindow::*)()> clicks[] = {
        {cmdLoadSetup, &MainWindow::OnLoadSetupClicked},
        {cmdSaveSetup, &MainWindow::OnSaveSetupClicked},
        {cmdClearSetup, &MainWindow::OnClearSetupClicked},
        {cmdRestoreSetup, &MainWindow::OnRestoreSetupClicked},
        {cmdKeepSetup, &MainWindow::OnKeepSetupClicked},
        {cmdSaveSetupForNextRun, &MainWindow::OnSaveSetupForNextRunClicked},
        {cmdSaveSetupAsOperationFile, &MainWindow::OnSaveSetupAsOperationFileClicked},
        {cmdSaveSetupInBothWays, &MainWindow::OnSaveSetupInBothWaysClicked},
        {cmdDontSaveSetup, &MainWindow::OnDontSaveSetupClicked},
        {cmdUseMultipleBackup, &MainWindow::OnUseMultipleBackupClicked},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
}

QRect MainWindow::RectBesideSetupButton(QFrame* menu, int belowTopTwips) {
    menu->adjustSize();
    const QPoint button = cmdSetup->mapTo(controlsArea_, QPoint(0, 0));
    const int left = button.x() - menu->width() - Twips::ToPixels(kMenuGapTwips, this);
    const int top = std::min(button.y() + Twips::ToPixels(belowTopTwips, this),
                             controlsArea_->height() - menu->height());
    return {std::max(0, left), std::max(0, top), menu->width(), menu->height()};
}

void MainWindow::ShowBesideSetupButton(QFrame* menu, int belowTopTwips) {
    menu->setGeometry(RectBesideSetupButton(menu, belowTopTwips));
    menu->show();
    menu->raise();
}

void MainWindow::ShowSetupSavedPopUp() {
    // The menus open towards the window's left, so the pop-up stands to the
    // left of the sub-menu, kSavedBesideMenuTwips away from it.
    const QRect menu = RectBesideSetupButton(fraSaveSetup, kSaveSetupMenuBelowTopTwips);
    const int menuLeft = Twips::FromPixels(controlsArea_->mapTo(this, menu.topLeft()).x(), this);
    const int top = ControlRectTwips(this, "cmdSetup").y() + kSavedBelowSetupButtonTwips;
    popUp_->PopUp2("Setup saved", kSavedWidth, kSavedHeight, kSavedInterval, top,
                   menuLeft - kSavedBesideMenuTwips - kSavedWidth);
}

void MainWindow::OnSetupClicked() {
    fraMenu->setEnabled(false);
    ShowBesideSetupButton(fraSetup, 0);
    fraSetup->setEnabled(true);
    SetFocusSafely(cmdSaveSetup);
}

void MainWindow::OnLoadSetupClicked() {
    OpenSaveSetupMenu(true);
}

void MainWindow::OnSaveSetupClicked() {
    OpenSaveSetupMenu(false);
}

void MainWindow::OpenSaveSetupMenu(bool loadMode) {
    cmdSaveSetupForNextRun->setText(QString::fromUtf8(loadMode ? captions::cmdLoadSetupFromLastRun
                                                               : captions::cmdSaveSetupForNextRun));
    cmdSaveSetupAsOperationFile->setText(QString::fromUtf8(
        loadMode ? captions::cmdLoadSetupFromSetupFile : captions::cmdSaveSetupAsOperationFile));
    cmdSaveSetupInBothWays->setText(QString::fromUtf8(loadMode ? captions::cmdLoadSetupNotNow
                                                               : captions::cmdSaveSetupInBothWays));
    cmdDontSaveSetup->setVisible(!loadMode);
    LoadMode = loadMode;
    fraSetup->hide();
    ShowBesideSetupButton(fraSaveSetup, kSaveSetupMenuBelowTopTwips);
    chkSuppressDetailedReports->hide();
    SetFocusSafely(cmdSaveSetupForNextRun);
}

void MainWindow::CloseSetupMenus() {
    lblWarningReFilesInUse->show();
    fraSetup->hide();
    fraMenu->setEnabled(true);
    chkSuppressDetailedReports->show();
    FocusNextStep();
}

void MainWindow::OnKeepSetupClicked() {
    CloseSetupMenus();
}

void MainWindow::OnDontSaveSetupClicked() {
    fraSaveSetup->hide();
    CloseSetupMenus();
}

void MainWindow::OnClearSetupClicked() {
    ResetSetup(setup_);
    fraSaveSetup->hide();
    // An empty setup is no longer the one of the setup file last named.
    ClearSetupFileDisplay();
    CloseSetupMenus();
    RefreshControlsFromSetup();
    RefreshSourceFolderDisplay();
    RefreshTargetFolderDisplay();
    SetFocusSafely(cmdSpecifyDirectory[0]);
}

void MainWindow::OnRestoreSetupClicked() {
    RestoreSetupSnapshot(setup_, snapshot_);
    // The setup of the last run is not the setup file last named.
    ClearSetupFileDisplay();
    CloseSetupMenus();
    RefreshControlsFromSetup();
    RefreshSourceFolderDisplay();
    RefreshTargetFolderDisplay(true);
}

}  // namespace tarnwell::ui
