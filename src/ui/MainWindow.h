#pragma once
// The main window: the one current setup with every control bound to it, the
// folder fields and their rules, the operation buttons, start-up, the
// command-line run and quitting. The window is thin: the setup logic, the
// folder queries and the operations live in the core; this class shows them
// and answers the core's questions (OperationHost, SetupLoadHost).

#include <QFont>
#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <array>
#include <ctime>
#include <memory>
#include <string>

#include "engine/OperationHost.h"
#include "engine/TargetEmptiness.h"
#include "setup/CommandLineRun.h"
#include "setup/Setup.h"
#include "setup/SetupLoadHost.h"
#include "ui/QtInteraction.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarnwell {
class Clock;
class DiskSpaceQuery;
class OperationRunner;
class Report;
class SettingsStore;
class ShutdownRequester;
}  // namespace tarnwell

namespace tarnwell::ui {

class ConfirmationWindow;
class ReportFileOptionsWindow;
class ReportWindow;
class OlderFileWindow;
class PopUpWindow;
class HelpWindow;

// What the window takes from outside. Tests give a fake clock, a fake
// shutdown and a folder of their own; left empty, the real ones are used.
struct MainWindowServices {
    Clock* clock = nullptr;
    DiskSpaceQuery* disk = nullptr;
    ShutdownRequester* shutdown = nullptr;
    // Where tnw.dat and tnw_help.txt lie; "" finds them beside the program.
    std::string programDataFolder;
};

class MainWindow : public QWidget, public OperationHost, public SetupLoadHost {
    Q_OBJECT

  public:
    // `commandLine`: what the arguments after the program's name ask.
    explicit MainWindow(CommandLineRequest commandLine = {}, MainWindowServices services = {});
    ~MainWindow() override;

    // Start-up, ending with the command-line run when there is one. False
    // when the program texts cannot be loaded: the program then ends.
    bool OnLoad();

    Setup& CurrentSetup() { return setup_; }
    ReportWindow& Reports() { return *reportWindow_; }
    PopUpWindow& PopUps() { return *popUp_; }

    // Window flags.
    bool JustSavedOrLoaded = false;
    int JustSavedOrLoadedTicks = 0;
    bool DialogJustClosed = false;

    // Operations of the window.
    void InitializeMainWindow();
    void LoadSetupOfLastRun();
    void RefreshControlsFromSetup();
    void RefreshSourceFolderDisplay();
    void RefreshTargetFolderDisplay(bool messageIfTargetFolderPathNotFound = false);
    void RefreshTargetFolderState(bool messageIfTargetFolderPathNotFound);
    void ShowTargetFreeSpace();
    TargetEmptiness ShowTargetEmptinessLabel();
    void AskToClearTargetFolder(const std::string& errDescription);
    bool ValidateTargetFolder(const std::string& path);
    void FocusNextStep();
    void EnableOperationCommands();
    void ShutdownComputer(bool withCancelOffer, int displayTimeMs);

    // Event handlers.
    void OnSpecifyDirectoryClicked(int index);
    void OnClearFolderClicked(int index);
    void OnDirectoryClicked(int index);
    void OnSelectSubfoldersClicked();
    void OnRemoveSubfolderClicked();
    void OnIncludeSubfoldersToggled();
    void OnSuppressDetailedReportsToggled();
    void OnIncludedFoldersChosen();
    void OnPercentChosen(int index);
    void OnModifiedSinceChosen(int index);
    void OnFileExtensionFocusLost();
    void OnExcludedFilepathsFocusLost();
    void OnCreateSubFolderClicked();
    void OnBackupAllFilesClicked();
    void OnBackupModifiedFilesClicked();
    void OnCheckBackupStateClicked();
    void OnListSubFoldersClicked();
    void OnEmptyTargetFolderClicked();
    void OnReportScreenClicked();
    void OnReportFileClicked();
    void OnHelpClicked();
    void OnQuitClicked();
    void OnClockTick();
    void OnClock2Tick();

    // Setup menus, setup files and the setups folder (MainWindowSetupMenus.cpp,
    // MainWindowSetupFiles.cpp, MainWindowSetupsFolder.cpp).
    // True while the sub-menu serves "Load setup", false for "Save setup".
    bool LoadMode = false;
    // Setup files in the setups folder; -1 without a readable setups folder.
    std::int16_t NumSetupFiles = -1;
    void CloseSetupMenus();
    void DisplayNumFilesInSetupsFolder();
    void OnSetupClicked();
    void OnLoadSetupClicked();
    void OnSaveSetupClicked();
    void OnClearSetupClicked();
    void OnRestoreSetupClicked();
    void OnKeepSetupClicked();
    void OnSaveSetupForNextRunClicked();
    void OnSaveSetupAsOperationFileClicked();
    void OnSaveSetupInBothWaysClicked();
    void OnDontSaveSetupClicked();
    void OnUseMultipleBackupClicked();
    QPushButton* cmdSetup = nullptr;
    QFrame* fraSetup = nullptr;
    QPushButton* cmdLoadSetup = nullptr;
    QPushButton* cmdSaveSetup = nullptr;
    QPushButton* cmdClearSetup = nullptr;
    QPushButton* cmdRestoreSetup = nullptr;
    QPushButton* cmdKeepSetup = nullptr;
    QFrame* fraSaveSetup = nullptr;
    QPushButton* cmdSaveSetupForNextRun = nullptr;
    QPushButton* cmdSaveSetupAsOperationFile = nullptr;
    QPushButton* cmdSaveSetupInBothWays = nullptr;
    QPushButton* cmdDontSaveSetup = nullptr;

    // Multiple backup (MainWindowMultipleBackup.cpp).
    // Set by the report window when the user cancels a running operation;
    // the multiple backup reads and clears it after each setup.
    bool OperationCancelled = false;
    void OnMultipleBackupClicked();
    // Shows `setupFile` of the setups folder as the selected setup, loads it
    // in its multiple-backup form and runs its backup of new and modified
    // files; `confirmEach` shows the confirmation window first. 0, or the
    // failure's code and `errDescr`.
    std::int16_t MultipleBackup(const std::string& setupFile, std::string& errDescr,
                                bool confirmEach);
    // Around the backups of a multiple backup: the report window keeps every
    // setup's report, and the setup the window had before comes back at the end.
    void StartMultipleBackupRun();
    void EndMultipleBackupRun();
    // The existing-report-file question, once for a whole multiple backup;
    // false when the user chose to cancel.
    bool AskReportFileForMultipleBackup();
    // "Load": `setupFile` of the setups folder becomes the current setup.
    void LoadSetupFromSetupsFolder(const std::string& setupFile);
    // The path of `setupFile` in the setups folder.
    std::string SetupsFolderFile(const std::string& setupFile) const;
    ConfirmationWindow& ConfirmWindow() { return *confirmOperation_; }
    // Where the last good backups are kept, and the present by the window's
    // clock: what the multiple-backup window's figures are worked out with.
    SettingsStore UserStore() const;
    std::time_t Now() const;

    // OperationHost.
    MessageAnswer Ask(const Message& message) override;
    void Beep(int frequencyHz, int durationMs) override;
    OlderFileAnswer AskOlderFile(const std::string& title, const std::string& text) override;
    ReportFileAnswer AskExistingReportFile() override;
    bool ConfirmOperation(OperationKind kind, const Setup& setup, bool overwriteBeforeDelete,
                          const IncludedCount* count) override;
    void SpecifyReportFile(Setup& setup) override;
    void ClearSetupFileDisplay() override;
    void RefreshFolderDisplays() override;
    void SetMainControlsEnabled(bool enabled) override;
    void ShowCheckingNotice(bool show) override;

    // SetupLoadHost.
    bool FormReady() const override { return formReady_; }
    Interaction& Messages() override { return *this; }
    void AskAboutMissingTarget(const std::string& text) override;
    void ShowIncludedFolder(int index) override;
    std::string SetupsFolder() const override { return setupsFolder_; }
    void ShowMultipleBackupWithoutSetupsFolder() override;

    // Controls. Arrays are indexed as their names say: txbDirectory and
    // cmdSpecifyDirectory 0 source, 1 target, 2 setups folder; cmdClearFolder
    // 0 source, 1 target, 2 excluded filepaths, 3 setups folder, 4 report file.
    std::array<QLineEdit*, 3> txbDirectory{};
    std::array<QPushButton*, 3> cmdSpecifyDirectory{};
    std::array<QPushButton*, 5> cmdClearFolder{};
    QLabel* lblIntro = nullptr;
    QLabel* lblNumSubfolders = nullptr;
    QPushButton* cmdSelectSubfolders = nullptr;
    QComboBox* cboIncludedFolders = nullptr;
    QPushButton* cmdRemoveSubfolder = nullptr;
    QCheckBox* chkIncludeSubfolders = nullptr;
    QCheckBox* chkExcludeFilesInSourceFolder = nullptr;
    QLabel* lblTargetFolderIsEmpty = nullptr;
    QLabel* lblFreeSpace = nullptr;
    QPushButton* cmdEmptyTargetFolder = nullptr;
    QPushButton* cmdCreateSubFolder = nullptr;
    QLabel* lblSkipFilepaths = nullptr;
    QLineEdit* txbExcludedFilepaths = nullptr;
    QLabel* lblBackupOnlyExtension = nullptr;
    QLineEdit* txbFileExtension = nullptr;
    QCheckBox* chkSuppressDetailedReports = nullptr;
    QCheckBox* chkSaveSetupOnQuit = nullptr;
    QCheckBox* chkWarnIfEarlier = nullptr;
    QCheckBox* chkWarnIfSmaller = nullptr;
    QComboBox* cboPercent = nullptr;
    QLabel* lblOfSizeOf = nullptr;
    QCheckBox* chkPauseAfterFirstCopy = nullptr;
    QCheckBox* chkPauseAfterFirstDelete = nullptr;
    QCheckBox* chkOverwriteDeletedFiles = nullptr;
    QCheckBox* chkDisableOutputToFile = nullptr;
    QPushButton* cmdReportFile = nullptr;
    QLineEdit* txbReportFile = nullptr;
    QLabel* lblSelectedSetup = nullptr;
    QLineEdit* txbSetupFile = nullptr;
    QFrame* fraMenu = nullptr;
    QPushButton* cmdListSubFolders = nullptr;
    QPushButton* cmdCheckBackupState = nullptr;
    QPushButton* cmdBackupAllFiles = nullptr;
    QPushButton* cmdBackupModifiedFiles = nullptr;
    QComboBox* cboModifiedSince = nullptr;
    QPushButton* cmdDeleteAllBackupFiles = nullptr;
    QPushButton* cmdReportScreen = nullptr;
    QPushButton* cmdUseMultipleBackup = nullptr;
    QPushButton* cmdMultipleBackup = nullptr;
    QLabel* lblMultipleBackupExplanation = nullptr;
    QLabel* lblNumSetups = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdQuit = nullptr;
    QLabel* lblWarningReFilesInUse = nullptr;
    QLabel* lblPreviousRun = nullptr;
    QTimer Clock;
    QTimer Clock2;

  signals:
    // The program is to end (Quit or the close box).
    void ended();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Where the setups folder is kept in the settings store.
    static constexpr char kSetupsFolderKey[] = "\\TNW";
    static constexpr char kSetupsFolderValue[] = "Setup folder";

    // Layout (MainWindowLayout.cpp).
    void CreateControls();
    QLayout* CreateFolderRows();
    QLayout* CreateOptionRows();
    QFrame* CreateMenuFrame();
    void ConnectControls();
    void ConnectSetupBindings();

    // Keyboard (MainWindowKeys.cpp).
    QList<QWidget*> ControlsInScreenOrder() const;
    void ConnectKeyboard();
    void OpenSetupFileByKey(bool load);
    void CloseSetupMenuByKey();
    void OnRelease(QPushButton* button, void (MainWindow::*handler)());

    // Start-up (MainWindowStartup.cpp).
    void SetProgramIdentity();
    void ShowMultipleBackupInitialState();
    void PlaceOnScreen();
    void ReadWindowSettings();
    void RunCommandLine();
    // The desktop notice that the command line's run has ended.
    void NotifyDesktopOfRunEnd();

    // Delete/wipe target files (MainWindowDelete.cpp).
    void ConnectDeleteCommand();
    void OnDeleteAllBackupFilesClicked();

    // Quit or the close box while an operation runs: asks whether to cancel
    // it; true (and the run cancelled) for Yes or when none runs.
    bool ConfirmQuitDuringRun();

    // Message boxes through Dialogs (MainWindowHosts.cpp).
    void Notify(const std::string& text, const std::string& title, MessageIcon icon);
    bool AskYes(const std::string& text, const std::string& title, MessageIcon icon,
                MessageAnswer defaultAnswer);

    // Multiple backup (MainWindowMultipleBackup.cpp).
    void ConnectMultipleBackup();

    // Folders (MainWindowFolders.cpp).
    bool AcceptChosenFolder(int index, const std::string& path);
    void SetFolderField(int index, const std::string& path);
    void ApplyFolderToolTip(int index);

    // Operations (MainWindowOperations.cpp).
    void StartTreeOperation(OperationKind kind);
    void ListSourceFolderFilesFromButton();
    void AfterOperation();
    void ChooseReportFile();

    // Setup menus, setup files and the setups folder (MainWindowSetupMenus.cpp,
    // MainWindowSetupFiles.cpp, MainWindowSetupsFolder.cpp).
    void CreateSetupMenus();
    void ConnectSetupMenus();
    void OpenSaveSetupMenu(bool loadMode);
    // Where `menu` stands beside the Setup button, `belowTopTwips` below its
    // top, in the controls area's pixels; and placing it there.
    QRect RectBesideSetupButton(QFrame* menu, int belowTopTwips);
    void ShowBesideSetupButton(QFrame* menu, int belowTopTwips);
    // Writes the current setup to `path`; with `showConfirmation` "Setup saved" pops up.
    bool SaveCurrentSetup(const std::string& path, bool showConfirmation);
    void ShowSetupSavedPopUp();
    void LoadSetupFromSetupFile();
    void SaveSetupInSetupFile();
    void FinishSaveSetupMenu();
    void ShowSetupFile(const std::string& path);
    void ShowSetupFileIfNamed();
    // The setup as the setup of the last run was loaded; "Restore setup" returns to it.
    Setup snapshot_;
    // The setup before a multiple backup, which loads each of its setups.
    Setup setupBeforeMultipleBackup_;

    // Every control of the window. The report and question windows are
    // children of the window too, but lie outside this area, so operations on
    // all controls at once (fonts, enabling) leave them alone.
    QWidget* controlsArea_ = nullptr;
    CommandLineRequest commandLine_;
    // Every pointer set: what was given, or the real clock, disk and shutdown.
    MainWindowServices services_;
    std::unique_ptr<ShutdownRequester> systemShutdown_;
    Setup setup_;
    std::string setupsFolder_;
    bool formReady_ = false;
    bool operationRunning_ = false;
    // The target is known to be empty (the label says so); "Check backup
    // state" has nothing to compare then.
    bool targetKnownEmpty_ = false;
    // Set when the shutdown pop-up is clicked before its time runs out.
    bool popUpClicked_ = false;
    // The pause boxes' values while "Suppress display of detailed report" is checked.
    CheckValue rememberedPauseAfterFirstCopy_ = 0;
    CheckValue rememberedPauseAfterFirstDelete_ = 0;
    // The "Now checking for file existence ..." notice borrows this label.
    struct NoticeState {
        QString caption;
        QFont font;
        QPalette palette;
        bool visible = false;
    } savedNotice_;

    QtInteraction interaction_{this};
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<ReportWindow> reportWindow_;
    std::unique_ptr<Report> report_;
    std::unique_ptr<OperationRunner> runner_;
    std::unique_ptr<ReportFileOptionsWindow> erfo_;
    std::unique_ptr<OlderFileWindow> sourceFileEarlier_;
    std::unique_ptr<ConfirmationWindow> confirmOperation_;
    std::unique_ptr<HelpWindow> helpViewer_;
    std::unique_ptr<PopUpWindow> popUp_;
};

}  // namespace tarnwell::ui
