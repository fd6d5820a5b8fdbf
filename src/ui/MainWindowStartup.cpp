// The window's life: creation, start-up in its fixed order, the setup of the
// last run, and the unattended run a command line asks for.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "engine/OperationRunner.h"
#include "engine/RunEndNotice.h"
#include "folders/FolderQueries.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "platform/Shutdown.h"
#include "report/Report.h"
#include "setup/Captions.h"
#include "setup/CommandLineRun.h"
#include "setup/NextRunFile.h"
#include "setup/ProgramText.h"
#include "setup/SetupFile.h"
#include "ui/ConfirmationWindow.h"
#include "ui/DesktopNotification.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/OlderFileWindow.h"
#include "ui/PopUpWindow.h"
#include "ui/ReportFileOptionsWindow.h"
#include "ui/ReportWindow.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "util/DiskSpace.h"

namespace tarnwell::ui {
namespace {

constexpr char kProgramTextFile[] = "tnw.dat";
constexpr int kWindowTopTwips = 300;

// The major and minor version numbers and the digit 2, as "0.12".
QString VersionText() {
    // Missing parts count as 0, because QStringList::value gives an empty string past the end: a
    // version of "3" gives "3.02".
    const QStringList parts = QString(TARNWELL_VERSION).split('.');
    return QString::number(parts.value(0).toInt()) + "." + QString::number(parts.value(1).toInt()) +
           "2";
}

}  // namespace

MainWindow::MainWindow(CommandLineRequest commandLine, MainWindowServices services)
    : commandLine_(std::move(commandLine)), services_(services) {
    // Each service left null is replaced by the system's own.
    if (!services_.clock) services_.clock = &SystemClock();
    if (!services_.disk) services_.disk = &SystemDiskSpace();
    if (!services_.shutdown) {
        // The system requester is kept in systemShutdown_, so the pointer placed in services_
        // stays valid as long as the window does.
        systemShutdown_ = std::make_unique<SystemShutdownRequester>();
        services_.shutdown = systemShutdown_.get();
    }
    // The controls come first. Then each helper is made after the objects it takes by reference:
    // the report needs the report window, and the runner needs the report. The signals are
    // connected last, once every object exists.
    CreateControls();
    reportWindow_ = std::make_unique<ReportWindow>(this, *services_.clock);
    report_ = std::make_unique<Report>(*reportWindow_, *this, *services_.disk);
    runner_ = std::make_unique<OperationRunner>(setup_, *this, *report_, *services_.clock,
                                                *services_.disk);
    erfo_ = std::make_unique<ReportFileOptionsWindow>(this);
    sourceFileEarlier_ = std::make_unique<OlderFileWindow>(reportWindow_.get());
    confirmOperation_ = std::make_unique<ConfirmationWindow>(this);
    popUp_ = std::make_unique<PopUpWindow>(this);
    // Events for the pop-up's message label pass first through this window's eventFilter.
    popUp_->lblMessage->installEventFilter(this);
    ConnectControls();
    ConnectSetupBindings();
    ConnectKeyboard();
}

MainWindow::~MainWindow() = default;

bool MainWindow::OnLoad() {
    // This stays false through start-up. While it is false, RefreshTargetFolderState resets the
    // setup instead of asking when the target cannot be read.
    formReady_ = false;
    const std::string dataFolder = services_.programDataFolder.empty()
                                       ? FindProgramDataFolder(kProgramTextFile)
                                       : services_.programDataFolder;
    const ProgramTextLoad texts = LoadProgramText(dataFolder, kProgramTextFile);
    // Later steps read their texts through GetText. A failed load therefore ends start-up here
    // with the loader's message and a false result, before the window is ever shown.
    if (!texts.ok) {
        Message fatal;
        fatal.text = texts.message;
        fatal.icon = MessageIcon::Critical;
        Dialogs::ShowMessage(nullptr, fatal);
        return false;
    }
    SetProgramIdentity();
    InitializeMainWindow();
    lblPreviousRun->hide();
    ShowMultipleBackupInitialState();
    PlaceOnScreen();
    show();

    // The store must exist before ReadWindowSettings, which reads through it.
    store_ = std::make_unique<SettingsStore>(SettingsStore::ForCurrentUser());
    ReadWindowSettings();
    lblWarningReFilesInUse->show();
    cmdClearFolder[3]->hide();
    FocusNextStep();
    Clock.start();
    // This must come after ReadWindowSettings, because the load ends by counting the files in the
    // setups folder that ReadWindowSettings set.
    LoadSetupOfLastRun();
    ShowTargetEmptinessLabel();
    // From here on an unreadable target brings a question instead of a reset, and a command-line
    // run starts with the window fully loaded.
    formReady_ = true;
    if (commandLine_.RunsUnattended()) RunCommandLine();
    return true;
}

void MainWindow::SetProgramIdentity() {
    // The program's short name, its maker and its version, for the system.
    QCoreApplication::setApplicationName(QString::fromStdString(GetText(310)));
    QCoreApplication::setOrganizationName(QString::fromStdString(GetText(311)));
    QCoreApplication::setApplicationVersion(VersionText());
}

void MainWindow::ShowMultipleBackupInitialState() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdSpecifyDirectory[2], cmdMultipleBackup, txbDirectory[2],
                                         lblNumSetups, cmdClearFolder[3]})
        control->hide();
    cmdUseMultipleBackup->show();
    lblMultipleBackupExplanation->show();
}

void MainWindow::PlaceOnScreen() {
    // adjustSize runs first so that frameGeometry gives the laid-out size. With no primary screen
    // the window stays where it is. Otherwise it is centred across the available area and placed
    // kWindowTopTwips below its top: an area 1920 wide and a frame 800 wide put the left edge 560
    // pixels in.
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - frameGeometry().width()) / 2,
         area.y() + Twips::ToPixels(kWindowTopTwips, this));
}

void MainWindow::ReadWindowSettings() {
    std::string folder;
    RestoreFromRegistry(*store_, kSetupsFolderKey, kSetupsFolderValue, folder, false, "", *this);
    setupsFolder_ = folder;
    SetFolderField(2, folder);

    const std::string previous =
        RecordPreviousRun(*store_, GetText(388), GetText(389), services_.clock->Now());
    lblPreviousRun->setText(
        previous.empty() ? QString() : QString::fromStdString(GetText(389) + ": " + previous));
    lblPreviousRun->show();
}

void MainWindow::LoadSetupOfLastRun() {
    const std::string file = NextRunFile();
    // A missing or unnamed next-run file leaves setup_ as it was, and the controls are refreshed
    // from setup_ either way.
    if (!file.empty() && FileExists(file)) LoadOperationFile(file, setup_, *this, false);
    RefreshControlsFromSetup();
    RefreshSourceFolderDisplay();
    RefreshTargetFolderDisplay();
    // The snapshot is taken after the refreshes, which can change setup_ (trailing separators, the
    // exclude-files flag, or a reset for an unreadable target), so it holds the adjusted setup.
    snapshot_ = setup_;
    JustSavedOrLoaded = true;
    JustSavedOrLoadedTicks = 0;
    DisplayNumFilesInSetupsFolder();
}

void MainWindow::NotifyDesktopOfRunEnd() {
    const bool walked = runner_->LastRunWalked();
    const RunEndNotice notice = UnattendedRunNotice(
        std::string(captions::cmdBackupModifiedFiles), runner_->Record(), walked,
        walked && setup_.DisableOutputToFile == 0 ? setup_.ReportFile : "");
    SendDesktopNotification(QDBusConnection::sessionBus(), QCoreApplication::applicationName(),
                            QString::fromStdString(notice.summary),
                            QString::fromStdString(notice.body));
}

void MainWindow::RunCommandLine() {
    show();
    // A command-line run always writes a report file, named from the target folder and the present
    // time, and saves the setup on quit. The controls are refreshed so they show these values.
    setup_.ReportFile = CommandLineReportFile(setup_.TargetFolder, services_.clock->Now());
    setup_.DisableOutputToFile = 0;
    setup_.SaveSetupOnQuit = 1;
    RefreshControlsFromSetup();
    // Nobody is there to answer: no report-file question, no confirmation.
    // Later runs from the buttons have the user again.
    runner_->unattendedRun = true;
    OnBackupModifiedFilesClicked();
    runner_->unattendedRun = false;
    NotifyDesktopOfRunEnd();
    // The computer is shut down only when the command line asked for it, after the notification
    // has been sent.
    if (commandLine_.shutdown) ShutdownComputer(true, 60000);
}

}  // namespace tarnwell::ui
