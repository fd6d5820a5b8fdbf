#pragma once
// The decision window for a source file older (or much smaller) than its
// backup. Kept for the whole program: a later question starts with the option
// of the previous answer selected.

#include <QDialog>

#include "engine/OperationHost.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace tarnwell::ui {

class OlderFileWindow : public QDialog {
    Q_OBJECT

  public:
    // Placed over the lower right of `reportWindow` when first shown.
    explicit OlderFileWindow(QWidget* reportWindow);

    // Shows the question modally with the caller's title and explanation;
    // closing the window by its close box cancels.
    OlderFileAnswer Ask(const QString& title, const QString& text);

    // In the window's own (tab) order.
    QRadioButton* const optCopyAndDisable;
    QRadioButton* const optCancel;
    QRadioButton* const optSkip;
    QPushButton* const cmdConfirm;
    QRadioButton* const optCopyFile;
    QLabel* const lblIntro;

  protected:
    // The close box (and Escape).
    void reject() override;

  private:
    void OnLoad();
    void OnActivate();
    void OnOptionClicked(QRadioButton* option);
    void OnConfirmClicked();
    void OnUnload();

    QWidget* const reportWindow_;
    bool loaded_ = false;
    int choice_ = 0;
};

}  // namespace tarnwell::ui
