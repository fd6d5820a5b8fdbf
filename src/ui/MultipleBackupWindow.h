#pragma once
// "Multiple backup of new and modified files": the setup files of the setups
// folder, one row each (a check box captioned with the file name, "Load",
// "Delete", and how far its backup lags, worked out in the background), and
// the run of the backups of the ticked ones, one after another, with the
// failures reported together at the end. The window is made each time it is
// opened and hides while the backups run.

#include <QDialog>
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/SetupStatusChecks.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace tarnwell::ui {

class MainWindow;

class MultipleBackupWindow : public QDialog {
    Q_OBJECT

  public:
    explicit MultipleBackupWindow(MainWindow& mainWindow);
    // Stops the checks of the rows' setups first.
    ~MultipleBackupWindow() override;

    // Lists the setup files and shows the window modally; a setups folder
    // that cannot be listed is reported instead.
    void Open();

    // Set by the confirmation window's "Cease multiple backup?": the run
    // stops after the setup in hand.
    bool CancelRequested = false;

    QLabel* const Label1;
    // One per row, in the order the folder listed the files.
    std::vector<QCheckBox*> chkDoSetup;
    std::vector<QPushButton*> cmdLoadSetup;
    std::vector<QPushButton*> cmdDeleteSetup;
    // The figures of the row's setup ("checking…" until they are known).
    std::vector<QLabel*> lblSetupStatus;
    // 0 "Check all", 1 "Uncheck all".
    std::array<QPushButton*, 2> cmdCheckAll{};
    QCheckBox* const chkConfirmEach;
    QPushButton* const cmdMultipleBackup;
    QLabel* const Label2;
    QPushButton* const cmdCancel;
    QPushButton* const cmdClose;

    // Closing the window stops the checks of its rows.
    void done(int result) override;

  private:
    void OnLoad();
    bool OnActivate();
    void AddRow(int row);
    void OnCheckAllClicked(int index);
    void OnLoadSetupClicked(int row);
    void OnDeleteSetupClicked(int row);

    // The figures beside the rows (MultipleBackupWindowStatus.cpp).
    QLabel* NewStatusLabel();
    void StartStatusChecks();
    void StopStatusChecks();
    void ShowSetupStatus(int row, const SetupStatus& status);

    // The run (MultipleBackupWindowRun.cpp).
    void OnMultipleBackupClicked();
    // Runs the ticked rows in order, until the last or until stopped.
    void RunTickedRows();
    bool TickedRowFollows(int row) const;
    bool AskToTerminate();
    void ShowFailures() const;

    MainWindow& mainWindow_;
    int maxRows_ = 0;
    // The listed file names, as the file system gives them.
    std::vector<std::string> names_;
    // Per row, the last run's result code (0 = success) and error description.
    std::vector<std::int16_t> results_;
    std::vector<std::string> errDescriptions_;
    QGridLayout* rows_ = nullptr;
    // The checks of the rows' setups, numbered so that figures of checks
    // that were stopped are not shown; the time they count as the present.
    SetupStatusChecks statusChecks_;
    int statusRun_ = 0;
    std::time_t statusTime_ = 0;
    // The program is ending (Quit or the main window's close box).
    bool programEnding_ = false;
};

}  // namespace tarnwell::ui
