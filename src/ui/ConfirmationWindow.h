#pragma once
// "Confirm operation": the last question before a backup or a deletion
// starts. The window's texts, width and place depend on the operation;
// ConfirmForm holds them, one builder for each kind of operation.

#include <QColor>
#include <QDialog>
#include <QString>
#include <QTimer>

#include "engine/RunRecord.h"
#include "ui/MainWindowPlaces.h"

class QLabel;
class QPushButton;

namespace tarnwell {
struct Setup;
class IncludedCount;
}  // namespace tarnwell

namespace tarnwell::ui {

// What the window shows for one operation.
struct ConfirmForm {
    QString caption;
    int widthTwips = 0;
    QString performOperation;  // lblPerformOperation
    QString description;       // lblDescr
    bool showDeletionWarning = false;
    bool focusYes = true;
    // A deletion names the folder it empties ("" for a backup).
    QString targetFolder;
    // A backup shows what its setup includes, counted in the background.
    bool showCounts = false;
    // The main window's control the window stands below.
    const char* placeBelow = MainControl::kMenu;
};

// The window's background, which "Report file options" shares.
QColor ConfirmWindowColour();

// The backup's form: program text 134 (all files) or 135 (new and modified).
ConfirmForm BackupConfirmForm(OperationKind kind);
// The deletion's form: with or without overwriting, naming the setup's file
// extension; No has the focus.
ConfirmForm DeleteConfirmForm(const Setup& setup, bool overwriteBeforeDelete);

class ConfirmationWindow : public QDialog {
    Q_OBJECT

  public:
    explicit ConfirmationWindow(QWidget* mainWindow);

    // Shows the window modally for the operation `kind` (a backup, or a
    // deletion that overwrites first or not); true when the user pressed Yes.
    // A backup's `count` fills the lines of what the setup includes once it
    // is complete; the window never waits for it.
    bool Ask(OperationKind kind, const Setup& setup, bool overwriteBeforeDelete = false,
             const IncludedCount* count = nullptr);

    // Set while a multiple backup runs: No then offers to cease it.
    bool multipleBackupInProgress = false;

    QPushButton* const cmdYes;
    QPushButton* const cmdNo;
    QLabel* const lblPerformOperation;
    QLabel* const lblDeletionWarning;
    QLabel* const lblDescr;
    QLabel* const lblTargetFolder;
    QLabel* const lblIncludedFiles;
    QLabel* const lblNotIncluded;

  signals:
    // After No during a multiple backup, the user chose to cease it.
    void multipleBackupCeased();

  private:
    void OnNoClicked();
    bool AskWith(const ConfirmForm& form);
    void Place(const char* below);
    // The lines below the buttons: the target folder, or the counts.
    void ShowAddedLines(const ConfirmForm& form);
    void ShowCountLines();

    QWidget* const mainWindow_;
    const IncludedCount* count_ = nullptr;
    QTimer countPoll_;
};

}  // namespace tarnwell::ui
