#pragma once
// "Report file options": asked when the report file already exists. It
// comes up with Overwrite selected; Confirm takes the option shown selected.

#include <QDialog>

#include "engine/OperationHost.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace tarnwell::ui {

class ReportFileOptionsWindow : public QDialog {
    Q_OBJECT

  public:
    explicit ReportFileOptionsWindow(QWidget* mainWindow);

    // Shows the window modally; closing it by its close box cancels.
    // Disabling the report file (DisableOutput) is left to the caller.
    ReportFileAnswer Ask();

    QLabel* const lblIntro;
    QRadioButton* const optOverwrite;
    QRadioButton* const optAppend;
    QRadioButton* const optDisableReport;
    QRadioButton* const optCancel;
    QPushButton* const cmdConfirm;

  protected:
    // The close box (and Escape).
    void reject() override;

  private:
    void OnLoad();
    void OnActivate();
    void OnConfirmClicked();
    void OnUnload();

    QWidget* const mainWindow_;
    int reportFileMode_ = 0;
};

}  // namespace tarnwell::ui
