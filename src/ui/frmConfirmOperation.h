#pragma once
// "Confirm operation": the last question before a backup starts. The window's
// texts and width depend on the operation; ConfirmForm holds them, so the
// deletion's form is one more builder beside the backup's.

#include <QColor>
#include <QDialog>
#include <QString>

#include "engine/RunRecord.h"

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
};

// The window's background, which "Report file options" shares.
QColor ConfirmWindowColour();

// The backup's form: program text 134 (all files) or 135 (new and modified).
ConfirmForm BackupConfirmForm(OperationKind kind);

class frmConfirmOperation : public QDialog {
    Q_OBJECT

  public:
    explicit frmConfirmOperation(QWidget* mainWindow);

    // Shows the window modally for a backup of `kind`; true when the user
    // pressed Yes.
    bool Ask(OperationKind kind, const Setup& setup);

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
    void Place();

    QWidget* const mainWindow_;
};

}  // namespace tarnwell::ui
