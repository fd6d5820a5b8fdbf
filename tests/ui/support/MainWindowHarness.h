#pragma once
// The main window as a test starts it: on a temporary home folder (HOME and
// the XDG folders point into it, so the user's settings, next-run file and
// trash are never touched), with scripted message boxes, a fake clock, a
// recording shutdown and a free-space query the test controls.

#include <QByteArray>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "setup/Setup.h"
#include "support/FakeClock.h"
#include "support/FakeDiskSpace.h"
#include "support/RecordingShutdown.h"
#include "support/TempTree.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"

class QCheckBox;
class QWidget;

namespace tarnwell::test {

// The time the fake clock shows: 2026-03-07 09:05 UTC.
std::time_t HarnessStartTime();

// The setup of the last run that a started window finds: a source holding
// a.txt and an empty target, in a tree of their own.
struct LastRun {
    TempTree tree;
    Setup kept;

    LastRun() {
        tree.WriteFile("src/a.txt", "a");
        kept.SourceFolder = tree.Path("src/");
        kept.TargetFolder = tree.MakeFolder("tgt") + "/";
    }
};

class MainWindowHarness {
  public:
    // `programDataFolder`: where the program texts are looked for ("" beside the test).
    explicit MainWindowHarness(const std::string& commandLine = {},
                               const std::string& programDataFolder = {});
    ~MainWindowHarness();
    MainWindowHarness(const MainWindowHarness&) = delete;
    MainWindowHarness& operator=(const MainWindowHarness&) = delete;

    // Start-up, with the program texts found beside the test.
    bool Load();
    ui::MainWindow& Window() { return *window_; }
    // A new window on the same home folder, as at the program's next start.
    void Restart(const std::string& commandLine = {});
    Setup& CurrentSetup() { return window_->CurrentSetup(); }

    // The next-run file of the temporary home; writes `setup` into it.
    std::string NextRunFilePath() const;
    void WriteNextRunFile(const Setup& setup) const;

    // The text of the last message box shown ("" when none was).
    std::string LastMessageText() const;
    std::string LastMessageTitle() const;

    TempTree home;
    FakeClock clock{HarnessStartTime()};
    RecordingShutdown shutdown;
    FakeDiskSpace disk;
    ui::DialogScript dialogs;

  private:
    struct SavedVariable {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    static SavedVariable Replace(const char* name, const std::string& value);
    static void Restore(const SavedVariable& saved);

    void CreateWindow(const std::string& commandLine);

    std::string programDataFolder_;
    SavedVariable home_;
    SavedVariable config_;
    SavedVariable data_;
    std::unique_ptr<ui::MainWindow> window_;
};

// Writes `files` of `tree` (each holding its own path), dated `modified`,
// and returns a setup that backs up the tree's "src/" into its empty "tgt/".
Setup BackupSourceSetup(TempTree& tree, std::initializer_list<const char*> files,
                        std::time_t modified);

// Clicks a check box on its box (a check box stretched by its layout does
// not take clicks far right of its text).
void ClickCheckBox(QCheckBox* box);

// Once a modal window is up (a question window, the pop-up), runs `answer`
// on it. Fails the test if none comes up within ten seconds.
void WhenModalShown(std::function<void(QWidget*)> answer);

}  // namespace tarnwell::test
