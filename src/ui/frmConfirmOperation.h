#pragma once
// "Confirm operation": the last question before a backup or a deletion
// starts. The window's texts, width and place depend on the operation;
// ConfirmForm holds them, one builder for each kind of operation.

#include <QColor>
#include <QDialog>
#include <QString>

#include "engine/RunRecord.h"
#include "ui/MainWindowPlaces.h"

class QLabel;
class QPushButton;

namespace tarnwell {
struct Setup;
}

namespace tarnwell::ui {

// What the window shows for one operation.
struct ConfirmForm {
    QString caption;
    int widthTwips = 0;
    QString performOperation;  // lblPerformOperation
    QString description;       // lblDescr
    bool showDeletionWarning = false;
    bool focusYes = true;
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

class frmConfirmOperation : public QDialog {
    Q_OBJECT

  public:
    explicit frmConfirmOperation(QWidget* mainWindow);

    // Shows the window modally for the operation `kind` (a backup, or a
    // deletion that overwrites first or not); true when the user pressed Yes.
    bool Ask(OperationKind kind, const Setup& setup, bool overwriteBeforeDelete = false);

    // Set while a multiple backup runs: No then offers to cease it.
    bool multipleBackupInProgress = false;

    QPushButton* const cmdYes;
    QPushButton* const cmdNo;
    QLabel* const lblPerformOperation;
    QLabel* const lblDeletionWarning;
    QLabel* const lblDescr;

  signals:
    // After No during a multiple backup, the user chose to cease it.
    void multipleBackupCeased();

  private:
    void cmdNo_Click();
    bool AskWith(const ConfirmForm& form);
    void Place(const char* below);

    QWidget* const mainWindow_;
};

}  // namespace tarnwell::ui
