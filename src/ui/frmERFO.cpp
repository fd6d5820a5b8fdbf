/*
 * Asks, modally, what to do about an existing report file: overwrite it, append to it, stop report
 * output or cancel the operation. The constructor stacks four option buttons and a Confirm button,
 * then colours and sets the font through Form_Load. Ask resets and positions the window through
 * Form_Activate, runs it, and turns reportFileMode_ into a ReportFileAnswer. Confirm stores the
 * checked option's position (1 to 4) and accepts; closing or Escape goes through reject, which
 * stores Cancel.
 */
#include "ui/frmERFO.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/Interaction.h"
#include "ui/Dialogs.h"
#include "ui/MainWindowPlaces.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "ui/frmConfirmOperation.h"

namespace tarnwell::ui {
namespace {

constexpr int kWidth = 6300;
constexpr int kHeight = 2900;
constexpr int kLeft = 240;
constexpr int kOptionHeight = 300;

}  // namespace

frmERFO::frmERFO(QWidget* mainWindow)
    : QDialog(mainWindow),
      lblIntro(new QLabel(this)),
      optOverwrite(new QRadioButton(QStringLiteral("Overwrite the existing report file?"), this)),
      optAppend(new QRadioButton(QStringLiteral("Append the report to the earlier report?"), this)),
      optDisableReport(
          new QRadioButton(QStringLiteral("Disable output to the report file?"), this)),
      optCancel(new QRadioButton(QStringLiteral("Cancel the operation?"), this)),
      cmdConfirm(new QPushButton(QStringLiteral("Confirm"), this)),
      mainWindow_(mainWindow) {
    setWindowTitle(QStringLiteral("Report file options"));
    setModal(true);
    setFixedSize(Twips::ToPixels(kWidth, this), Twips::ToPixels(kHeight, this));
    SetRectTwips(lblIntro, kLeft, 150, kWidth - 2 * kLeft, 500);
    lblIntro->setWordWrap(true);
    int top = 760;
    // Options start 760 twips down, indented 240, and are spaced 360 apart, so top ends at 2200
    // and Confirm stands at 2320, reaching 2695 within the 2900-twip height.
    for (QRadioButton* option : {optOverwrite, optAppend, optDisableReport, optCancel}) {
        SetRectTwips(option, kLeft + 240, top, kWidth - 2 * kLeft - 240, kOptionHeight);
        top += 360;
    }
    SetRectTwips(cmdConfirm, (kWidth - 1200) / 2, top + 120, 1200, 375);
    connect(cmdConfirm, &QPushButton::clicked, this, [this] { cmdConfirm_Click(); });
    Form_Load();
}

void frmERFO::Form_Load() {
    if (mainWindow_ != nullptr) setWindowIcon(mainWindow_->windowIcon());
    SetFormBackColor(this, ConfirmWindowColour());
    SetFormFont(this, QStringLiteral("Arial"), false, false);
}

ReportFileAnswer frmERFO::Ask() {
    Form_Activate();
    exec();
    // Modes 1 to 4 are cast straight to ReportFileAnswer, so its values must follow the option
    // order from Overwrite to Cancel; a mode still 0 reads as Cancel.
    return reportFileMode_ == 0 ? ReportFileAnswer::Cancel
                                : static_cast<ReportFileAnswer>(reportFileMode_);
}

void frmERFO::Form_Activate() {
    const QRect main = WindowRectTwips(mainWindow_);
    // Stands just right of the main window's "pause after first copy" control, level with the top
    // of the target-folder box.
    MoveWindowTwips(
        this, main.x() + ControlRectTwips(mainWindow_, MainControl::kPauseAfterFirstCopy).x() + 20,
        main.y() + ControlRectTwips(mainWindow_, MainControl::kTargetFolderBox).y());
    lblIntro->setText(QStringLiteral("The specified report file already exists.  Do you wish to:"));
    reportFileMode_ = 0;
    // Overwrite is pre-checked each time, so Confirm alone gives the overwrite answer.
    optOverwrite->setChecked(true);
}

void frmERFO::cmdConfirm_Click() {
    // The option shown selected is the answer, whether the user or the
    // window selected it.
    reportFileMode_ = 0;
    int mode = 1;
    for (const QRadioButton* option : {optOverwrite, optAppend, optDisableReport, optCancel}) {
        // Positions count from 1 in the order of the list; the last option found checked wins.
        if (option->isChecked()) reportFileMode_ = mode;
        ++mode;
    }
    // No option checked keeps the window open, after the notice, instead of accepting.
    if (reportFileMode_ == 0) {
        Dialogs::ShowMessage(this, Notice("Please select an option", windowTitle().toStdString(),
                                          MessageIcon::Information));
        return;
    }
    accept();
}

void frmERFO::reject() {
    // Reached from Escape and from the close box, both of which leave the answer Cancel.
    Form_Unload();
    QDialog::reject();
}

void frmERFO::Form_Unload() {
    reportFileMode_ = static_cast<int>(ReportFileAnswer::Cancel);
}

}  // namespace tarnwell::ui
