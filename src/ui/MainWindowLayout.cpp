// The main window's controls, their captions and their places.

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "setup/Captions.h"
#include "ui/MainWindow.h"

namespace tarnwell::ui {
namespace {

QString Caption(std::string_view text) {
    // A string_view need not end in a null character, so its size is passed explicitly; an empty
    // view gives an empty caption.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    // The object name makes the widget findable by name, and returning the same pointer lets the
    // helpers below create, name and return in one expression.
    widget->setObjectName(name);
    return widget;
}

QPushButton* Button(QWidget* parent, const QString& name, std::string_view caption) {
    // Each widget is created with a parent, and Qt deletes it along with that parent.
    return Named(new QPushButton(Caption(caption), parent), name);
}

QCheckBox* CheckBox(QWidget* parent, const QString& name, std::string_view caption) {
    return Named(new QCheckBox(Caption(caption), parent), name);
}

QLabel* Label(QWidget* parent, const QString& name, std::string_view caption = {}) {
    return Named(new QLabel(Caption(caption), parent), name);
}

QLineEdit* PathBox(QWidget* parent, const QString& name) {
    // The path boxes cannot be typed into; they are at least 360 pixels wide.
    QLineEdit* box = Named(new QLineEdit(parent), name);
    box->setReadOnly(true);  // filled through the picker or the file dialog only
    box->setMinimumWidth(360);
    return box;
}

// A control that comes and goes keeps its room, so the rows do not jump.
void KeepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    // With this flag the layout keeps the hidden widget's space, so the widgets beside it do not
    // move.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd = true) {
    // Zero margins let a row line up with the grid cells around it, and the closing stretch keeps
    // its widgets packed to the left.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) row->addWidget(widget);
    if (stretchAtEnd) row->addStretch(1);
    return row;
}

}  // namespace

// Order matters: controlsArea_ must exist before the row builders run, because each control is
// parented to it.
void MainWindow::CreateControls() {
    setObjectName("frmMain");
    setWindowTitle(Caption(captions::MainWindow));

    // Everything except the setup menus lives in controlsArea_, which SetMainControlsEnabled
    // enables and disables as a whole and ConnectControls searches for buttons.
    controlsArea_ = new QWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(controlsArea_);
    auto* layout = new QVBoxLayout(controlsArea_);
    layout->addLayout(CreateFolderRows());
    auto* middle = new QHBoxLayout;
    middle->addLayout(CreateOptionRows(), 1);
    middle->addWidget(CreateMenuFrame(), 0, Qt::AlignTop);
    layout->addLayout(middle);

    // One line (program text 5), never cut: the window is as wide as it needs.
    lblWarningReFilesInUse = Label(controlsArea_, "lblWarningReFilesInUse");
    lblPreviousRun = Label(controlsArea_, "lblPreviousRun");
    layout->addWidget(lblWarningReFilesInUse);
    layout->addWidget(lblPreviousRun);

    CreateSetupMenus();

    // Both clocks tick every second, but Clock2 fires only once for each start.
    Clock.setInterval(1000);
    Clock2.setInterval(1000);
    Clock2.setSingleShot(true);
}

QLayout* MainWindow::CreateFolderRows() {
    // The grid uses four columns: 0 for the buttons and labels, 1 and 2 for the boxes, and 3 for
    // the clear buttons; only column 1 stretches.
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the source, 1 the target and 2 the setups folder, matching
        // OnSpecifyDirectoryClicked and OnDirectoryClicked.
        cmdSpecifyDirectory[i] = Button(controlsArea_, QString("cmdSpecifyDirectory%1").arg(i),
                                        captions::cmdSpecifyDirectory[i]);
        txbDirectory[i] = PathBox(controlsArea_, QString("txbDirectory%1").arg(i));
    }
    // The five clear buttons go to row 0 (source), row 4 (target), row 6 (skip list), row 9
    // (setups folder) and row 7 (report file) for indexes 0 to 4, the order OnClearFolderClicked
    // switches on.
    for (int i = 0; i < 5; ++i) {
        cmdClearFolder[i] =
            Button(controlsArea_, QString("cmdClearFolder%1").arg(i), captions::cmdClearFolder);
        // The setups folder's row goes away as a whole while multiple backup is not in use.
        if (i != 3) KeepRoomWhenHidden(cmdClearFolder[i]);
    }

    // The source and what it holds.
    grid->addWidget(cmdSpecifyDirectory[0], 0, 0);
    // The source box spans columns 1 and 2, leaving column 3 for its clear button.
    grid->addWidget(txbDirectory[0], 0, 1, 1, 2);
    grid->addWidget(cmdClearFolder[0], 0, 3);
    cmdSelectSubfolders =
        Button(controlsArea_, "cmdSelectSubfolders", captions::cmdSelectSubfolders);
    lblNumSubfolders = Label(controlsArea_, "lblNumSubfolders");
    cboIncludedFolders = Named(new QComboBox(controlsArea_), "cboIncludedFolders");
    // The combo box keeps room for at least 16 characters even when its list is empty.
    cboIncludedFolders->setMinimumContentsLength(16);
    cmdRemoveSubfolder = Button(controlsArea_, "cmdRemoveSubfolder", captions::cmdRemoveSubfolder);
    grid->addWidget(cmdSelectSubfolders, 1, 0);
    grid->addLayout(Row({lblNumSubfolders, cboIncludedFolders, cmdRemoveSubfolder}), 1, 1, 1, 3);
    // This check box is created with an empty caption.
    chkIncludeSubfolders = CheckBox(controlsArea_, "chkIncludeSubfolders", {});
    chkExcludeFilesInSourceFolder = CheckBox(controlsArea_, "chkExcludeFilesInSourceFolder",
                                             captions::chkExcludeFilesInSourceFolder);
    grid->addLayout(Row({chkExcludeFilesInSourceFolder, chkIncludeSubfolders}), 2, 1, 1, 3);
    // Program text 352, on two lines where the window is narrower than it.
    lblIntro = Label(controlsArea_, "lblIntro");
    lblIntro->setWordWrap(true);
    // The label is at least two lines high, so the rows below it do not move when its text wraps.
    lblIntro->setMinimumHeight(2 * lblIntro->fontMetrics().lineSpacing());
    grid->addWidget(lblIntro, 3, 0, 1, 4);

    // The target and its state.
    cmdEmptyTargetFolder =
        Button(controlsArea_, "cmdEmptyTargetFolder", captions::cmdEmptyTargetFolder);
    // "Empty..." takes its room from the target box while it is shown.
    grid->addWidget(cmdSpecifyDirectory[1], 4, 0);
    // The row has no closing stretch, so the target box fills whatever the empty button leaves.
    grid->addLayout(Row({txbDirectory[1], cmdEmptyTargetFolder}, false), 4, 1, 1, 2);
    grid->addWidget(cmdClearFolder[1], 4, 3);
    cmdCreateSubFolder = Button(controlsArea_, "cmdCreateSubFolder", captions::cmdCreateSubFolder);
    lblTargetFolderIsEmpty = Label(controlsArea_, "lblTargetFolderIsEmpty");
    lblFreeSpace = Label(controlsArea_, "lblFreeSpace");
    grid->addWidget(cmdCreateSubFolder, 5, 0);
    grid->addLayout(Row({lblTargetFolderIsEmpty, lblFreeSpace}), 5, 1, 1, 3);

    // The skip list, the report file and the setup file last used.
    lblSkipFilepaths = Label(controlsArea_, "lblSkipFilepaths", captions::lblSkipFilepaths);
    txbExcludedFilepaths = Named(new QLineEdit(controlsArea_), "txbExcludedFilepaths");
    grid->addWidget(lblSkipFilepaths, 6, 0);
    grid->addWidget(txbExcludedFilepaths, 6, 1, 1, 2);
    grid->addWidget(cmdClearFolder[2], 6, 3);
    cmdReportFile = Button(controlsArea_, "cmdReportFile", captions::cmdReportFile);
    txbReportFile = PathBox(controlsArea_, "txbReportFile");
    grid->addWidget(cmdReportFile, 7, 0);
    grid->addWidget(txbReportFile, 7, 1, 1, 2);
    grid->addWidget(cmdClearFolder[4], 7, 3);
    lblSelectedSetup = Label(controlsArea_, "lblSelectedSetup", captions::lblSelectedSetup);
    txbSetupFile = PathBox(controlsArea_, "txbSetupFile");
    grid->addWidget(lblSelectedSetup, 8, 0);
    grid->addWidget(txbSetupFile, 8, 1, 1, 2);

    // The setups folder of the multiple backup.
    lblNumSetups = Label(controlsArea_, "lblNumSetups");
    grid->addWidget(cmdSpecifyDirectory[2], 9, 0);
    // Unlike the other path boxes, the setups folder box takes only column 1, because column 2
    // holds the setup count.
    grid->addWidget(txbDirectory[2], 9, 1);
    grid->addWidget(lblNumSetups, 9, 2);
    grid->addWidget(cmdClearFolder[3], 9, 3);
    return grid;
}

QLayout* MainWindow::CreateOptionRows() {
    auto* rows = new QVBoxLayout;
    lblBackupOnlyExtension =
        Label(controlsArea_, "lblBackupOnlyExtension", captions::lblBackupOnlyExtension);
    txbFileExtension = Named(new QLineEdit(controlsArea_), "txbFileExtension");
    // The extension box is fixed at the width of seven "W" characters in the window's font.
    txbFileExtension->setFixedWidth(fontMetrics().horizontalAdvance("WWWWWWW"));
    rows->addLayout(Row({lblBackupOnlyExtension, txbFileExtension}));

    chkWarnIfEarlier = CheckBox(controlsArea_, "chkWarnIfEarlier", captions::chkWarnIfEarlier);
    rows->addWidget(chkWarnIfEarlier);
    chkWarnIfSmaller = CheckBox(controlsArea_, "chkWarnIfSmaller", captions::chkWarnIfSmaller);
    cboPercent = Named(new QComboBox(controlsArea_), "cboPercent");
    lblOfSizeOf = Label(controlsArea_, "lblOfSizeOf", captions::lblOfSizeOf);
    rows->addLayout(Row({chkWarnIfSmaller, cboPercent, lblOfSizeOf}));

    chkSuppressDetailedReports =
        CheckBox(controlsArea_, "chkSuppressDetailedReports", captions::chkSuppressDetailedReports);
    chkPauseAfterFirstCopy =
        CheckBox(controlsArea_, "chkPauseAfterFirstCopy", captions::chkPauseAfterFirstCopy);
    chkPauseAfterFirstDelete =
        CheckBox(controlsArea_, "chkPauseAfterFirstDelete", captions::chkPauseAfterFirstDelete);
    chkOverwriteDeletedFiles =
        CheckBox(controlsArea_, "chkOverwriteDeletedFilesx", captions::chkOverwriteDeletedFiles);
    chkDisableOutputToFile =
        CheckBox(controlsArea_, "chkDisableOutputToFile", captions::chkDisableOutputToFile);
    chkSaveSetupOnQuit =
        CheckBox(controlsArea_, "chkSaveSetupOnQuit", captions::chkSaveSetupOnQuit);
    for (QCheckBox* box :
         {chkSuppressDetailedReports, chkPauseAfterFirstCopy, chkPauseAfterFirstDelete,
          chkOverwriteDeletedFiles, chkDisableOutputToFile, chkSaveSetupOnQuit}) {
        rows->addWidget(box);
    }
    // The final stretch keeps the option rows at the top when the menu frame beside them is
    // taller.
    rows->addStretch(1);
    return rows;
}

QFrame* MainWindow::CreateMenuFrame() {
    // The command buttons are children of fraMenu, which lets ConnectKeyboard tell them apart with
    // isAncestorOf and give them their mnemonic letters first.
    fraMenu = Named(new QFrame(controlsArea_), "fraMenu");
    fraMenu->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(fraMenu);
    cmdListSubFolders = Button(fraMenu, "cmdListSubFolders", captions::cmdListSubFolders);
    cmdCheckBackupState = Button(fraMenu, "cmdCheckBackupState", captions::cmdCheckBackupState);
    cmdBackupAllFiles = Button(fraMenu, "cmdBackupAllFiles", captions::cmdBackupAllFiles);
    cmdBackupModifiedFiles =
        Button(fraMenu, "cmdBackupModifiedFiles", captions::cmdBackupModifiedFiles);
    cboModifiedSince = Named(new QComboBox(fraMenu), "cboModifiedSince");
    cmdDeleteAllBackupFiles =
        Button(fraMenu, "cmdDeleteAllBackupFiles", captions::cmdDeleteAllBackupFiles);
    cmdReportScreen = Button(fraMenu, "cmdReportScreen", captions::cmdReportScreen);
    for (QWidget* control : std::initializer_list<QWidget*>{
             cmdListSubFolders, cmdCheckBackupState, cmdBackupAllFiles, cmdBackupModifiedFiles,
             cboModifiedSince, cmdDeleteAllBackupFiles, cmdReportScreen}) {
        column->addWidget(control);
    }
    // Eight pixels of space separate the command groups in the column.
    column->addSpacing(8);

    // "Use multiple backup" stands where "Multiple backup" will be.
    cmdUseMultipleBackup = Button(fraMenu, "cmdUseMultipleBackup", captions::cmdUseMultipleBackup);
    cmdMultipleBackup = Button(fraMenu, "cmdMultipleBackup", captions::cmdMultipleBackup);
    lblMultipleBackupExplanation =
        Label(fraMenu, "lblMultipleBackupExplanation", captions::lblMultipleBackupExplanation);
    // Wrapped to a little more than the widest command, and as high as its lines need.
    const int explanationWidth = cmdBackupAllFiles->sizeHint().width() + 60;
    lblMultipleBackupExplanation->setWordWrap(true);
    lblMultipleBackupExplanation->setFixedWidth(explanationWidth);
    // heightForWidth gives the height the wrapped text needs at that fixed width, so no line is
    // cut off.
    lblMultipleBackupExplanation->setMinimumHeight(
        lblMultipleBackupExplanation->heightForWidth(explanationWidth));
    column->addWidget(cmdUseMultipleBackup);
    column->addWidget(cmdMultipleBackup);
    column->addWidget(lblMultipleBackupExplanation);
    column->addSpacing(8);

    cmdHelp = Button(fraMenu, "cmdHelp", captions::cmdHelp);
    cmdQuit = Button(fraMenu, "cmdQuit", captions::cmdQuit);
    // Help and Quit share one row with no stretch after them.
    column->addLayout(Row({cmdHelp, cmdQuit}, false));
    return fraMenu;
}

}  // namespace tarnwell::ui
