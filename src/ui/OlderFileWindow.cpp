/*
 * Asks, modally, what to do when a source file is older than its backup: copy it, skip it, copy it
 * and disable the warning, or cancel. Ask sets the title and text and refits the width. Only on
 * its first call does it place the window over the report window and select Cancel; it then blocks
 * in exec. Confirm turns the checked button into choice_, while the close box or Escape stores
 * Cancel through reject. choice_ is reset to 0 on each Ask, but the radio buttons keep their
 * state, so the next question starts with the last answer selected.
 */
#include "ui/OlderFileWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/MainWindowPlaces.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

namespace tarnwell::ui {
namespace {

// All in twips: the dialog's width, the options' left indent, and the gap kept from the report
// window's right and bottom edges.
constexpr int kWidth = 8000;
constexpr int kOptionIndent = 240;
constexpr int kOffset = 300;

}  // namespace

OlderFileWindow::OlderFileWindow(QWidget* reportWindow)
    : QDialog(reportWindow),
      optCopyAndDisable(new QRadioButton(
          QStringLiteral("Copy this file and disable this warning for all files in the current "
                         "folder only"),
          this)),
      optCancel(new QRadioButton(QStringLiteral("Cancel this backup operation"), this)),
      optSkip(new QRadioButton(QStringLiteral("Skip this file and continue the backup operation"),
                               this)),
      cmdConfirm(new QPushButton(QStringLiteral("Confirm"), this)),
      optCopyFile(
          new QRadioButton(QStringLiteral("Copy this file over the existing backup file"), this)),
      lblIntro(new QLabel(this)),
      reportWindow_(reportWindow) {
    setWindowTitle(QStringLiteral("Source file is older than backup file"));
    setModal(true);
    lblIntro->setWordWrap(true);
    lblIntro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The question, the answers indented below it in their order, Confirm centred.
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(lblIntro);
    auto* options = new QVBoxLayout;
    options->setContentsMargins(Twips::ToPixels(kOptionIndent, this), 0, 0, 0);
    // Each click on an answer moves the focus to Confirm, so Enter then confirms it.
    for (QRadioButton* option : {optCopyFile, optSkip, optCopyAndDisable, optCancel}) {
        options->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, option] { OnOptionClicked(option); });
    }
    column->addLayout(options);
    column->addStretch(1);
    column->addLayout(Centred(cmdConfirm));
    ChainTabOrder({optCopyFile, optSkip, optCopyAndDisable, optCancel, cmdConfirm});
    cmdConfirm->setDefault(true);
    AssignMnemonics({cmdConfirm});
    connect(cmdConfirm, &QPushButton::clicked, this, [this] { OnConfirmClicked(); });
}

OlderFileAnswer OlderFileWindow::Ask(const QString& title, const QString& text) {
    setWindowTitle(title);
    lblIntro->setText(text);
    // The new text may wrap to more or fewer lines, so the window is refitted to the fixed width
    // on every question.
    FitToWidth(this, Twips::ToPixels(kWidth, this));
    if (!loaded_) OnLoad();
    OnActivate();
    exec();
    // A choice_ still 0 means neither Confirm nor reject set it, and that is answered as Cancel.
    return choice_ == 0 ? OlderFileAnswer::Cancel : static_cast<OlderFileAnswer>(choice_);
}

// Runs once per window, so the placement and the Cancel selection happen only on the first
// question. Example: report x 1000 and width 9000, own width 8000: left = 1000 + 9000 - 8000 - 300
// = 1700. Both coordinates are clamped at 0.
void OlderFileWindow::OnLoad() {
    loaded_ = true;
    // Over the lower right of the report window, clear of its first lines.
    const QRect report = WindowRectTwips(reportWindow_);
    const QRect own = WindowRectTwips(this);
    const int left = std::max(0, report.x() + report.width() - own.width() - kOffset);
    const int top = std::max(0, report.y() + report.height() - own.height() - kOffset);
    MoveWindowTwips(this, left, top);
    optCancel->setChecked(true);
}

void OlderFileWindow::OnActivate() {
    choice_ = 0;
}

void OlderFileWindow::OnOptionClicked(QRadioButton* option) {
    if (option->isChecked()) SetFocusSafely(cmdConfirm);
}

// The first checked button wins, tested in the order Copy, Skip, CopyAndDisable; with none of
// these checked the answer is Cancel.
void OlderFileWindow::OnConfirmClicked() {
    if (optCopyFile->isChecked()) {
        choice_ = static_cast<int>(OlderFileAnswer::Copy);
    } else if (optSkip->isChecked()) {
        choice_ = static_cast<int>(OlderFileAnswer::Skip);
    } else if (optCopyAndDisable->isChecked()) {
        choice_ = static_cast<int>(OlderFileAnswer::CopyAndDisable);
    } else {
        choice_ = static_cast<int>(OlderFileAnswer::Cancel);
    }
    accept();
}

// Storing Cancel before the base reject makes a dismissed window answer Cancel, whatever option is
// selected.
void OlderFileWindow::reject() {
    OnUnload();
    QDialog::reject();
}

void OlderFileWindow::OnUnload() {
    choice_ = static_cast<int>(OlderFileAnswer::Cancel);
}

}  // namespace tarnwell::ui
