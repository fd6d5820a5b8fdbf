// Ending the program (Quit saves the setup for the next run when asked, the
// close box does not; during a run both ask before cancelling it), the
// shutdown after an unattended run, and Help.

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/OperationRunner.h"
#include "platform/Shutdown.h"
#include "setup/Captions.h"
#include "setup/NextRunFile.h"
#include "setup/ProgramText.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/PopUpWindow.h"
#include "ui/ReportWindow.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {

bool MainWindow::ConfirmQuitDuringRun() {
    if (!operationRunning_) return true;
    if (!AskYes("An operation is running.\nDo you wish to cancel it and quit?",
                PlainCaption(cmdQuit->text()).toStdString(), MessageIcon::Question,
                MessageAnswer::No))
        return false;
    // Closed as by its close box: the run is cancelled and a pause ended, so
    // that it stops.
    reportWindow_->close();
    return true;
}

void MainWindow::OnQuitClicked() {
    if (!ConfirmQuitDuringRun()) return;
    if (setup_.SaveSetupOnQuit == 1 && !JustSavedOrLoaded) {
        ClearSetupFileDisplay();
        if (!SaveCurrentSetup(NextRunFile(), true))
            Notify(GetText(116), GetText(31), MessageIcon::Exclamation);
    }
    emit ended();
}

void MainWindow::ShutdownComputer(bool withCancelOffer, int displayTimeMs) {
    services_.shutdown->RequestShutdown(withCancelOffer);
    if (!withCancelOffer) return;
    constexpr int kWidth = 6000;
    constexpr int kHeight = 1000;
    const int top = Twips::FromPixels(height(), this) - 1300;
    const int left = (Twips::FromPixels(width(), this) - kWidth) / 2;
    popUpClicked_ = false;
    popUp_->PopUpInForm2(this,
                         "\nThis computer will shut down in about 30 seconds.\n"
                         "Click here to cancel the shutdown.",
                         kWidth, kHeight, displayTimeMs, top, left);
    // Only a click cancels: once the time has run out the shutdown goes ahead.
    if (!popUpClicked_) return;
    services_.shutdown->AbortShutdown();
    Notify("Shutdown cancelled", std::string(captions::MainWindow), MessageIcon::None);
}

void MainWindow::OnHelpClicked() {
    if (!helpViewer_) helpViewer_ = std::make_unique<HelpWindow>();
    helpViewer_->ShowHelp(this);
}

}  // namespace tarnwell::ui
