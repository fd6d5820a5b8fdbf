/*
 * Asks, modally, what to do when the report file already exists: overwrite it, append to it,
 * disable the report, or cancel. Each Ask first calls OnActivate. It colours and positions the
 * window from the main window's controls, sets the text and width, resets reportFileMode_ and
 * selects Overwrite; then exec blocks. Confirm stores the checked option's number, 1 to 4 in
 * display order, which Ask casts to ReportFileAnswer. The close box stores Cancel, and a mode
 * still 0 is returned as Cancel.
 */
#include "ui/ReportFileOptionsWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Interaction.h"
#include "ui/ConfirmationWindow.h"
#include "ui/Dialogs.h"
#include "ui/MainWindowPlaces.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

// Both in twips: the dialog's width and the options' left indent.
constexpr int kWidth = 6300;
constexpr int kOptionIndent = 240;

}  // namespace

ReportFileOptionsWindow::ReportFileOptionsWindow(QWidget* mainWindow)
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
    lblIntro->setWordWrap(true);
    // The question, the four options indented below it, Confirm centred at the foot.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(lblIntro);
    auto* options = new QVBoxLayout;
    options->setContentsMargins(Twips::ToPixels(kOptionIndent, this), 0, 0, 0);
    for (QRadioButton* option : {optOverwrite, optAppend, optDisableReport, optCancel})
        options->addWidget(option);
    column->addLayout(options);
    column->addStretch(1);
    column->addLayout(Centred(cmdConfirm));
    cmdConfirm->setDefault(true);
    AssignMnemonics({cmdConfirm});
    connect(cmdConfirm, &QPushButton::clicked, this, [this] { OnConfirmClicked(); });
    // Only the icon is set at construction, and only when there is a main window; everything shown
    // per question is set in OnActivate.
    OnLoad();
}

void ReportFileOptionsWindow::OnLoad() {
    if (mainWindow_ != nullptr) setWindowIcon(mainWindow_->windowIcon());
}

ReportFileAnswer ReportFileOptionsWindow::Ask() {
    OnActivate();
    exec();
    return reportFileMode_ == 0 ? ReportFileAnswer::Cancel
                                : static_cast<ReportFileAnswer>(reportFileMode_);
}

void ReportFileOptionsWindow::OnActivate() {
    SetFormAccentColor(this, ConfirmWindowColour());
    const QRect main = WindowRectTwips(mainWindow_);
    // Left is the main window's left plus the x of its Pause-after-first-copy control plus 20
    // twips; top is the main window's top plus the y of its target folder box. Example: window x
    // 2000 and control x 3000 give left 5020.
    MoveWindowTwips(
        this, main.x() + ControlRectTwips(mainWindow_, MainControl::kPauseAfterFirstCopy).x() + 20,
        main.y() + ControlRectTwips(mainWindow_, MainControl::kTargetFolderBox).y());
    lblIntro->setText(QStringLiteral("The specified report file already exists.  Do you wish to:"));
    FitToWidth(this, Twips::ToPixels(kWidth, this));
    // Reset on every Ask, so an earlier answer never carries over and each question starts with
    // Overwrite selected.
    reportFileMode_ = 0;
    optOverwrite->setChecked(true);
}

void ReportFileOptionsWindow::OnConfirmClicked() {
    // The option shown selected is the answer, whether the user or the
    // window selected it.
    reportFileMode_ = 0;
    // Example: with Append checked, mode 2 is stored. Ask casts the number straight to
    // ReportFileAnswer, so this order must match that enum's values.
    int mode = 1;
    for (const QRadioButton* option : {optOverwrite, optAppend, optDisableReport, optCancel}) {
        if (option->isChecked()) reportFileMode_ = mode;
        ++mode;
    }
    // With no option checked the window stays open after the notice, waiting for another Confirm.
    if (reportFileMode_ == 0) {
        Dialogs::ShowMessage(this, Notice("Please select an option", windowTitle().toStdString(),
                                          MessageIcon::Information));
        return;
    }
    accept();
}

// Cancel is stored before the dialog closes, so the close box or Escape answers Cancel, whatever
// option is selected.
void ReportFileOptionsWindow::reject() {
    OnUnload();
    QDialog::reject();
}

void ReportFileOptionsWindow::OnUnload() {
    reportFileMode_ = static_cast<int>(ReportFileAnswer::Cancel);
}

}  // namespace tarnwell::ui
