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
#include "ui/frmMain.h"

namespace tarnwell::ui {
namespace {

// The explicit length means a string_view need not be NUL-terminated. An empty view gives an empty
// caption.
QString Caption(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Setting the object name lets other code look the control up by name, for example with findChild.
// Returning the widget lets creation, naming and assignment fit in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QPushButton* Button(QWidget* parent, const QString& name, std::string_view caption) {
    return Named(new QPushButton(Caption(caption), parent), name);
}

QCheckBox* CheckBox(QWidget* parent, const QString& name, std::string_view caption) {
    return Named(new QCheckBox(Caption(caption), parent), name);
}

// With no caption the label starts blank and gets its text later.
QLabel* Label(QWidget* parent, const QString& name, std::string_view caption = {}) {
    return Named(new QLabel(Caption(caption), parent), name);
}

QLineEdit* PathBox(QWidget* parent, const QString& name) {
    QLineEdit* box = Named(new QLineEdit(parent), name);
    box->setReadOnly(true);  // filled through the picker or the file dialog only
    // The box never gets narrower than 360 pixels, so a path stays readable when the window
    // shrinks.
    box->setMinimumWidth(360);
    return box;
}

// A control that comes and goes keeps its room, so the rows do not jump.
void KeepRoomWhenHidden(QWidget* widget) {
    // Without this, a hidden control gives up its cell, for example cmdClearFolder[3] when
    // ShowMultipleBackupWithoutSetupsFolder hides it. The row's other controls would then shift.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd = true) {
    auto* row = new QHBoxLayout;
    // Zero margins let a nested row line up with the grid cells around it.
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) row->addWidget(widget);
    // The trailing stretch packs the widgets to the left. With false, the widgets share the whole
    // row width instead.
    if (stretchAtEnd) row->addStretch(1);
    return row;
}

}  // namespace

void frmMain::CreateControls() {
    setObjectName("frmMain");
    setWindowTitle(Caption(captions::frmMain));

    // The window is stacked in this order: the folder grid on top, then the options beside the
    // menu frame, then the two notice labels.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CreateFolderRows());
    auto* middle = new QHBoxLayout;
    // Stretch 1 gives the options all the spare width. The menu frame keeps its natural width and
    // sits at the top of the band.
    middle->addLayout(CreateOptionRows(), 1);
    middle->addWidget(CreateMenuFrame(), 0, Qt::AlignTop);
    layout->addLayout(middle);

    lblWarningReFilesInUse = Label(this, "lblWarningReFilesInUse");
    lblWarningReFilesInUse->setWordWrap(true);
    lblPreviousRun = Label(this, "lblPreviousRun");
    layout->addWidget(lblWarningReFilesInUse);
    layout->addWidget(lblPreviousRun);

    // Clock repeats every 1000 ms. Clock2 is single-shot, so it fires only once, 1000 ms after
    // each start.
    Clock.setInterval(1000);
    Clock2.setInterval(1000);
    Clock2.setSingleShot(true);
}

QLayout* frmMain::CreateFolderRows() {
    auto* grid = new QGridLayout;
    // Only column 1 stretches, so the path boxes widen with the window while the buttons keep
    // their size.
    grid->setColumnStretch(1, 1);
    // Index 0 is the source folder (grid row 0), 1 the target (row 4) and 2 the setups folder of
    // the multiple backup (row 9).
    for (int i = 0; i < 3; ++i) {
        cmdSpecifyDirectory[i] =
            Button(this, QString("cmdSpecifyDirectory%1").arg(i), captions::cmdSpecifyDirectory[i]);
        txbDirectory[i] = PathBox(this, QString("txbDirectory%1").arg(i));
    }
    // The five clear buttons sit in column 3: index 0 on the source row, 1 on the target, 2 on the
    // skip list, 4 on the report file and 3 on the setups folder.
    for (int i = 0; i < 5; ++i) {
        cmdClearFolder[i] =
            Button(this, QString("cmdClearFolder%1").arg(i), captions::cmdClearFolder);
        KeepRoomWhenHidden(cmdClearFolder[i]);
    }

    // The source and what it holds.
    grid->addWidget(cmdSpecifyDirectory[0], 0, 0);
    // The source box spans columns 1 and 2, because on the target row column 2 holds the
    // empty-target button instead.
    grid->addWidget(txbDirectory[0], 0, 1, 1, 2);
    grid->addWidget(cmdClearFolder[0], 0, 3);
    cmdSelectSubfolders = Button(this, "cmdSelectSubfolders", captions::cmdSelectSubfolders);
    lblNumSubfolders = Label(this, "lblNumSubfolders");
    cboIncludedFolders = Named(new QComboBox(this), "cboIncludedFolders");
    cboIncludedFolders->setMinimumContentsLength(16);
    cmdRemoveSubfolder = Button(this, "cmdRemoveSubfolder", captions::cmdRemoveSubfolder);
    grid->addWidget(cmdSelectSubfolders, 1, 0);
    // The subfolder count, the included-folder list and its remove button share one cell spanning
    // columns 1 to 3.
    grid->addLayout(Row({lblNumSubfolders, cboIncludedFolders, cmdRemoveSubfolder}), 1, 1, 1, 3);
    chkIncludeSubfolders = CheckBox(this, "chkIncludeSubfolders", {});
    chkExcludeFilesInSourceFolder =
        CheckBox(this, "chkExcludeFilesInSourceFolder", captions::chkExcludeFilesInSourceFolder);
    grid->addLayout(Row({chkExcludeFilesInSourceFolder, chkIncludeSubfolders}), 2, 1, 1, 3);
    lblIntro = Label(this, "lblIntro");
    lblIntro->setWordWrap(true);
    // The intro text spans all four columns between the source block and the target block.
    grid->addWidget(lblIntro, 3, 0, 1, 4);

    // The target and its state.
    cmdEmptyTargetFolder = Button(this, "cmdEmptyTargetFolder", captions::cmdEmptyTargetFolder);
    grid->addWidget(cmdSpecifyDirectory[1], 4, 0);
    grid->addWidget(txbDirectory[1], 4, 1);
    grid->addWidget(cmdEmptyTargetFolder, 4, 2);
    grid->addWidget(cmdClearFolder[1], 4, 3);
    cmdCreateSubFolder = Button(this, "cmdCreateSubFolder", captions::cmdCreateSubFolder);
    lblTargetFolderIsEmpty = Label(this, "lblTargetFolderIsEmpty");
    lblFreeSpace = Label(this, "lblFreeSpace");
    grid->addWidget(cmdCreateSubFolder, 5, 0);
    grid->addLayout(Row({lblTargetFolderIsEmpty, lblFreeSpace}), 5, 1, 1, 3);

    // The skip list, the report file and the setup file last used.
    lblSkipFilepaths = Label(this, "lblSkipFilepaths", captions::lblSkipFilepaths);
    // Unlike the read-only path boxes, the skip list is a plain line edit, so it can be typed
    // into.
    txbExcludedFilepaths = Named(new QLineEdit(this), "txbExcludedFilepaths");
    grid->addWidget(lblSkipFilepaths, 6, 0);
    grid->addWidget(txbExcludedFilepaths, 6, 1, 1, 2);
    grid->addWidget(cmdClearFolder[2], 6, 3);
    cmdReportFile = Button(this, "cmdReportFile", captions::cmdReportFile);
    txbReportFile = PathBox(this, "txbReportFile");
    grid->addWidget(cmdReportFile, 7, 0);
    grid->addWidget(txbReportFile, 7, 1, 1, 2);
    grid->addWidget(cmdClearFolder[4], 7, 3);
    lblSelectedSetup = Label(this, "lblSelectedSetup", captions::lblSelectedSetup);
    txbSetupFile = PathBox(this, "txbSetupFile");
    grid->addWidget(lblSelectedSetup, 8, 0);
    grid->addWidget(txbSetupFile, 8, 1, 1, 2);

    // The setups folder of the multiple backup.
    lblNumSetups = Label(this, "lblNumSetups");
    // The setups folder box takes column 1 only, because column 2 holds the count of setups.
    grid->addWidget(cmdSpecifyDirectory[2], 9, 0);
    grid->addWidget(txbDirectory[2], 9, 1);
    grid->addWidget(lblNumSetups, 9, 2);
    grid->addWidget(cmdClearFolder[3], 9, 3);
    return grid;
}

QLayout* frmMain::CreateOptionRows() {
    auto* rows = new QVBoxLayout;
    lblBackupOnlyExtension =
        Label(this, "lblBackupOnlyExtension", captions::lblBackupOnlyExtension);
    txbFileExtension = Named(new QLineEdit(this), "txbFileExtension");
    // The width is that of seven "W" characters in the window's font, so a short extension fits
    // whatever the font size.
    txbFileExtension->setFixedWidth(fontMetrics().horizontalAdvance("WWWWWWW"));
    rows->addLayout(Row({lblBackupOnlyExtension, txbFileExtension}));

    chkWarnIfEarlier = CheckBox(this, "chkWarnIfEarlier", captions::chkWarnIfEarlier);
    rows->addWidget(chkWarnIfEarlier);
    chkWarnIfSmaller = CheckBox(this, "chkWarnIfSmaller", captions::chkWarnIfSmaller);
    cboPercent = Named(new QComboBox(this), "cboPercent");
    lblOfSizeOf = Label(this, "lblOfSizeOf", captions::lblOfSizeOf);
    rows->addLayout(Row({chkWarnIfSmaller, cboPercent, lblOfSizeOf}));

    chkSuppressDetailedReports =
        CheckBox(this, "chkSuppressDetailedReports", captions::chkSuppressDetailedReports);
    chkPauseAfterFirstCopy =
        CheckBox(this, "chkPauseAfterFirstCopy", captions::chkPauseAfterFirstCopy);
    chkPauseAfterFirstDelete =
        CheckBox(this, "chkPauseAfterFirstDelete", captions::chkPauseAfterFirstDelete);
    chkOverwriteDeletedFiles =
        CheckBox(this, "chkOverwriteDeletedFilesx", captions::chkOverwriteDeletedFiles);
    chkDisableOutputToFile =
        CheckBox(this, "chkDisableOutputToFile", captions::chkDisableOutputToFile);
    chkSaveSetupOnQuit = CheckBox(this, "chkSaveSetupOnQuit", captions::chkSaveSetupOnQuit);
    // These six boxes are stacked one per line, in this order.
    for (QCheckBox* box :
         {chkSuppressDetailedReports, chkPauseAfterFirstCopy, chkPauseAfterFirstDelete,
          chkOverwriteDeletedFiles, chkDisableOutputToFile, chkSaveSetupOnQuit}) {
        rows->addWidget(box);
    }
    // The stretch keeps the option rows at the top when the band is taller than they need.
    rows->addStretch(1);
    return rows;
}

QFrame* frmMain::CreateMenuFrame() {
    // Every menu control is made a child of fraMenu rather than of the window.
    fraMenu = Named(new QFrame(this), "fraMenu");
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
    column->addSpacing(8);

    // "Use multiple backup" stands where "Multiple backup" will be.
    cmdUseMultipleBackup = Button(fraMenu, "cmdUseMultipleBackup", captions::cmdUseMultipleBackup);
    cmdMultipleBackup = Button(fraMenu, "cmdMultipleBackup", captions::cmdMultipleBackup);
    lblMultipleBackupExplanation =
        Label(fraMenu, "lblMultipleBackupExplanation", captions::lblMultipleBackupExplanation);
    lblMultipleBackupExplanation->setWordWrap(true);
    // The explanation is held to the preferred width of the back-up-all button plus 60 pixels. Its
    // wrapped text then stays about as wide as the button column.
    lblMultipleBackupExplanation->setMaximumWidth(cmdBackupAllFiles->sizeHint().width() + 60);
    column->addWidget(cmdUseMultipleBackup);
    column->addWidget(cmdMultipleBackup);
    column->addWidget(lblMultipleBackupExplanation);
    column->addSpacing(8);

    cmdHelp = Button(fraMenu, "cmdHelp", captions::cmdHelp);
    cmdQuit = Button(fraMenu, "cmdQuit", captions::cmdQuit);
    // false leaves out the trailing stretch, so Help and Quit share the row's full width.
    column->addLayout(Row({cmdHelp, cmdQuit}, false));
    return fraMenu;
}

}  // namespace tarnwell::ui
