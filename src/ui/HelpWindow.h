#pragma once
// The help viewer: a modeless, resizable window that shows a text file read
// whole, each time it becomes the active window.

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace tarnwell::ui {

class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    // Characters the text box shows at most.
    static constexpr int kTextLimit = 65530;
    static constexpr int kMinimumWidthTwips = 4000;
    static constexpr int kMinimumHeightTwips = 3000;

    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the help file over `mainWindow` (restored first when minimised,
    // placed over it when in its normal state), titled "Help".
    void ShowHelp(QWidget* mainWindow);

    // The file shown the next time the viewer becomes active.
    void SetFilePath(const std::string& path) { filePath_ = path; }
    const std::string& FilePath() const { return filePath_; }
    // False while the text is being loaded, true once it is shown.
    bool IsLoaded() const { return loaded_; }

    // Reads the file into the text box, or reports why it cannot and hides the
    // viewer. Runs whenever the viewer becomes the active window.
    void OnActivate();

    // What the text box shows for a file's text: the text itself when it is
    // shorter than kTextLimit, otherwise the head note, its beginning, two line
    // breaks and the tail note, kTextLimit characters at most.
    static QString TextToShow(const QString& fileText);

    QPlainTextEdit* txbText1;
    QPushButton* cmdClose;

  protected:
    bool event(QEvent* event) override;

  private:
    void OnCloseClicked();

    std::string filePath_;
    bool loaded_ = false;
};

// The help file: tnw_help.txt in the program's data folder.
std::string HelpFilePath();

}  // namespace tarnwell::ui
