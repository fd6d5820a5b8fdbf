#pragma once
// "Select subfolders": the modal window in which the user ticks the immediate
// subfolders of the source that the backup includes. It reads the folder
// (Cancel stays live meanwhile), shows one page of rows with a check box each
// and pages through the rest with a scroll bar, reusing the same boxes, keeps
// a summary of the selection and hands the ticked names back on Accept.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "folders/SubfolderRows.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace tarnwell::ui {

class SubfolderSelectionWindow : public QDialog {
    Q_OBJECT

  public:
    explicit SubfolderSelectionWindow(QWidget* parent = nullptr);

    // Set by the caller before the window is shown, read after it closes.
    bool Accepted = false;
    int MaxRows = 11;          // rows shown at once
    std::string Instruction;   // shown above the rows
    std::string Folder;        // the source folder
    std::string IncludedText;  // the names included so far, CR LF between them
    std::string TargetFolder;  // never ticked as a row of its own backup
    std::string ResultText;    // after Accept: the ticked names, each + CR LF

    // Shows the window modally; it reads the folder once it is up.
    void ShowModally();
    // True from loading until the rows are complete.
    bool Reading() const { return reading_; }

    // Event handlers.
    void OnActivate();
    void OnScrollBarMoved();
    void OnSelectDeselectAllSubfoldersClicked(int index);
    void OnSubfolderToggled(int index);
    void OnAcceptClicked();
    void OnCancelClicked();

    QLabel* const lblInstruction;
    QWidget* const picSubfolders;
    QLabel* const lblReadingDisk;          // the progress text on picSubfolders
    std::vector<QCheckBox*> chkSubfolder;  // one per visible row
    QScrollBar* const vsbScrollBar;
    // Index 0 "Deselect all", 1 "Select all".
    std::array<QPushButton*, 2> cmdSelectDeselectAllSubfolders;
    QPushButton* const cmdAccept;
    QPushButton* const cmdCancel;
    QLabel* const lblNumSubfolders;

  protected:
    // The close box: the user is told to use Accept or Cancel; it cancels.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Cancel, Escape and the close box end here.
    void reject() override;

  private:
    void ShowRows(std::vector<SubfolderRow> rows);
    void CreateRowCheckBoxes();
    void OnResize();
    void CreateLayout();
    void SizeRowCheckBox(int index);
    void ShowPage();
    void UpdateSelectionSummary();
    void UnloadRowCheckBoxes();

    std::vector<SubfolderRow> rows_;
    int firstRow_ = 0;
    int rowsPerPage_ = 0;
    int rowHeight_ = 0;  // pixels
    bool reading_ = true;
    bool cancelRequested_ = false;
};

}  // namespace tarnwell::ui
