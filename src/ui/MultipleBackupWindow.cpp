// The window's rows: listing the setup files, ticking them all or none,
// loading one into the main window and deleting one.

#include "ui/MultipleBackupWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "folders/FolderQueries.h"
#include "platform/FileCalls.h"
#include "platform/FileStatus.h"
#include "platform/Interaction.h"
#include "setup/Captions.h"
#include "ui/ConfirmationWindow.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"

namespace tarnwell::ui {
namespace {

// At most this many rows are made; any further files are only counted in Label2.
constexpr int kMaxRows = 12;
// The title of both the delete question and its failure notice.
constexpr char kDeleteTitle[] = "Delete setup file";

// A file name as the window shows it; the row keeps the name's own bytes.
QString Display(const std::string& name) {
    // decodeName turns the file system's bytes into text for display only. names_ keeps the bytes,
    // so paths built from a row name the file exactly.
    return QFile::decodeName(QByteArray::fromStdString(name));
}

}  // namespace

// Every widget has this dialog as its parent, so Qt deletes them along with it. The rows
// themselves are added later, by OnActivate.
MultipleBackupWindow::MultipleBackupWindow(MainWindow& mainWindow)
    : QDialog(&mainWindow),
      Label1(new QLabel(this)),
      chkConfirmEach(new QCheckBox(this)),
      cmdMultipleBackup(new QPushButton(this)),
      Label2(new QLabel(this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      cmdClose(new QPushButton(QStringLiteral("Close"), this)),
      mainWindow_(mainWindow) {
    setWindowTitle(QStringLiteral("Multiple backup of new and modified files"));
    setModal(true);
    cmdCheckAll = {new QPushButton(QStringLiteral("Check all"), this),
                   new QPushButton(QStringLiteral("Uncheck all"), this)};

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // sized to fit its rows
    layout->addWidget(Label1);
    rows_ = new QGridLayout;
    // The file-name column takes any spare width; the buttons and figures keep their own widths.
    rows_->setColumnStretch(0, 1);
    layout->addLayout(rows_);
    auto* checkAll = new QHBoxLayout;
    checkAll->addWidget(cmdCheckAll[0]);
    checkAll->addWidget(cmdCheckAll[1]);
    checkAll->addStretch(1);
    layout->addLayout(checkAll);
    layout->addWidget(chkConfirmEach);
    layout->addWidget(cmdMultipleBackup, 0, Qt::AlignLeft);
    layout->addWidget(Label2);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(cmdCancel);
    closing->addWidget(cmdClose);
    layout->addLayout(closing);
    // Enter closes the window rather than loading the first row's setup.
    cmdClose->setDefault(true);

    // Each lambda captures its own index: 0 checks all and 1 unchecks all.
    for (int index = 0; index < 2; ++index) {
        connect(cmdCheckAll[index], &QPushButton::clicked, this,
                [this, index] { OnCheckAllClicked(index); });
    }
    connect(cmdMultipleBackup, &QPushButton::clicked, this,
            &MultipleBackupWindow::OnMultipleBackupClicked);
    // Cancel and Close both just close. Closing a visible dialog rejects it, which passes through
    // done and stops the checks.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // Quitting ends a run after the setup in hand.
    connect(&mainWindow, &MainWindow::ended, this, [this] { programEnding_ = true; });
    connect(&mainWindow.ConfirmWindow(), &ConfirmationWindow::multipleBackupCeased, this,
            [this] { CancelRequested = true; });
    // OnLoad sets maxRows_, which OnActivate needs, so it runs here before Open can be called.
    OnLoad();
}

MultipleBackupWindow::~MultipleBackupWindow() {
    StopStatusChecks();
}

void MultipleBackupWindow::done(int result) {
    StopStatusChecks();
    QDialog::done(result);
}

void MultipleBackupWindow::OnLoad() {
    Label1->setText(
        QStringLiteral("Check each checkbox for a setup file for a backup you wish to do.\n"
                       "You can also load or delete a particular setup file."));
    chkConfirmEach->setText(QStringLiteral("Confirm each setup before the backup"));
    cmdMultipleBackup->setText(QStringLiteral("Do all backups for selected setups"));
    maxRows_ = kMaxRows;
}

void MultipleBackupWindow::Open() {
    // exec blocks until the window closes. When the folder cannot be listed, the error has already
    // been shown and the window is never opened.
    if (OnActivate()) exec();
}

bool MultipleBackupWindow::OnActivate() {
    const std::string folder = mainWindow_.SetupsFolder();
    // names_ is cleared so that a repeated listing does not add to the old one.
    names_.clear();
    std::string error;
    double size = 0;
    // A negative result means the listing failed.
    if (GetFileNamesInFolder(folder, names_, "*.tnw", error, size) < 0) {
        const Message failure =
            Notice("Error when getting names of setup files\n" + folder,
                   std::string(captions::cmdMultipleBackup), MessageIcon::Exclamation);
        Dialogs::ShowMessage(&mainWindow_, failure);
        return false;
    }
    // With 15 files, 12 rows are made and Label2 reports 15 files with the first 12 shown.
    // results_ and errDescriptions_ get one entry per row, and every result starts at 0.
    const int rows = std::min(static_cast<int>(names_.size()), maxRows_);
    results_.assign(rows, 0);
    errDescriptions_.assign(rows, {});
    for (int row = 0; row < rows; ++row) AddRow(row);
    // The checks start only after the rows exist, because each row's figures label is made in
    // AddRow.
    StartStatusChecks();
    // Check all and Uncheck all show only when there are two rows or more.
    for (QPushButton* button : cmdCheckAll) button->setVisible(rows >= 2);
    if (static_cast<int>(names_.size()) > rows) {
        Label2->setText(QStringLiteral("The setups folder contains %1 setup files\n"
                                       "but only the first %2 are displayed above.\n"
                                       "You could delete unwanted setup files or create "
                                       "another folder for setup files.")
                            .arg(names_.size())
                            .arg(rows));
    } else {
        Label2->clear();
    }
    Label2->setVisible(!Label2->text().isEmpty());
    return true;
}

void MultipleBackupWindow::AddRow(int row) {
    // Rows must be added in the order 0, 1, 2 and so on. Each vector is appended to, so a widget's
    // position must match the row number its buttons capture.
    auto* check = new QCheckBox(Display(names_[row]), this);
    auto* load = new QPushButton(QStringLiteral("Load"), this);
    auto* remove = new QPushButton(QStringLiteral("Delete"), this);
    QLabel* figures = NewStatusLabel();
    rows_->addWidget(check, row, 0);
    rows_->addWidget(load, row, 1);
    rows_->addWidget(remove, row, 2);
    rows_->addWidget(figures, row, 3);
    connect(load, &QPushButton::clicked, this, [this, row] { OnLoadSetupClicked(row); });
    connect(remove, &QPushButton::clicked, this, [this, row] { OnDeleteSetupClicked(row); });
    chkDoSetup.push_back(check);
    cmdLoadSetup.push_back(load);
    cmdDeleteSetup.push_back(remove);
    lblSetupStatus.push_back(figures);
}

void MultipleBackupWindow::OnCheckAllClicked(int index) {
    // Index 0 ticks every row, and 1 clears every row.
    for (QCheckBox* box : chkDoSetup) box->setChecked(index == 0);
}

void MultipleBackupWindow::OnLoadSetupClicked(int row) {
    // The window stays open after a load.
    mainWindow_.LoadSetupFromSetupsFolder(names_[row]);
}

void MultipleBackupWindow::OnDeleteSetupClicked(int row) {
    // The path is built by the main window from its setups folder, and the question defaults to
    // No.
    const std::string path = mainWindow_.SetupsFolderFile(names_[row]);
    const Message question =
        YesNoQuestion("Are you sure you wish to delete the setup file\n" + path + " ?",
                      kDeleteTitle, MessageAnswer::No);
    if (Dialogs::ShowMessage(this, question) != MessageAnswer::Yes) return;
    // A nonzero result from RemoveFile is an error code, which is shown with its text.
    if (const int error = RemoveFile(path)) {
        const Message failure =
            Notice("The setup file could not be deleted:\n" + path + "\n" + ErrorText(error),
                   kDeleteTitle, MessageIcon::Exclamation);
        Dialogs::ShowMessage(this, failure);
    }
    // Whether or not the delete worked, the main window's count is refreshed and the window
    // closes, so no row is left naming a file that may be gone.
    mainWindow_.DisplayNumFilesInSetupsFolder();
    close();
}

}  // namespace tarnwell::ui
