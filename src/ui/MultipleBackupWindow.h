#pragma once
// "Multiple backup of new and modified files": the setup files of the setups
// folder, one row each (a check box captioned with the file name, "Load",
// "Delete"), and the run of the backups of the ticked ones, one after
// another, with the failures reported together at the end. The window is
// made each time it is opened and hides while the backups run.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
    // 0 "Check all", 1 "Uncheck all".
    std::array<QPushButton*, 2> cmdCheckAll{};
    QCheckBox* const chkConfirmEach;
    QPushButton* const cmdMultipleBackup;
    QLabel* const Label2;
    QPushButton* const cmdCancel;
    QPushButton* const cmdClose;

  private:
    void OnLoad();
    bool OnActivate();
    void AddRow(int row);
    void OnCheckAllClicked(int index);
    void OnLoadSetupClicked(int row);
    void OnDeleteSetupClicked(int row);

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
    // The program is ending (Quit or the main window's close box).
    bool programEnding_ = false;
};

}  // namespace tarnwell::ui
