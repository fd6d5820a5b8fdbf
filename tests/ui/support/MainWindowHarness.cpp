/*
 * Starts the main window for a test with HOME, XDG_CONFIG_HOME and XDG_DATA_HOME pointing into a
 * temporary tree. It wires the window to the harness's fake clock, disk space and shutdown, and
 * puts back the variables when the harness is destroyed. Restart replaces the window on the same
 * home, and the free helpers click controls or answer the next modal window.
 */
#include "MainWindowHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QtGlobal>
#include <sstream>

#include "platform/ProgramFolder.h"
#include "setup/CommandLineRun.h"
#include "setup/NextRunFile.h"
#include "setup/ProgramText.h"
#include "setup/SetupFile.h"

namespace tarnwell::test {

std::time_t HarnessStartTime() {
    // A fixed instant, so dates in a test never depend on the real clock.
    return UtcTime(2026, 3, 7, 9, 5, 0);
}

MainWindowHarness::SavedVariable MainWindowHarness::Replace(const char* name,
                                                            const std::string& value) {
    // Records whether the variable was set at all. That lets Restore tell an unset variable apart
    // from one set to an empty value.
    SavedVariable saved{name, qgetenv(name), qEnvironmentVariableIsSet(name)};
    qputenv(name, QByteArray::fromStdString(value));
    return saved;
}

void MainWindowHarness::Restore(const SavedVariable& saved) {
    if (saved.wasSet) {
        qputenv(saved.name, saved.value);
    } else {
        qunsetenv(saved.name);
    }
}

MainWindowHarness::MainWindowHarness(const std::string& commandLine,
                                     const std::string& programDataFolder)
    : programDataFolder_(programDataFolder),
      home_(Replace("HOME", home.MakeFolder("home"))),
      config_(Replace("XDG_CONFIG_HOME", home.MakeFolder("home/.config"))),
      data_(Replace("XDG_DATA_HOME", home.MakeFolder("home/.local/share"))) {
    CreateWindow(commandLine);
}

void MainWindowHarness::CreateWindow(const std::string& commandLine) {
    ui::MainWindowServices services;
    services.clock = &clock;
    services.disk = &disk;
    services.shutdown = &shutdown;
    services.programDataFolder = programDataFolder_;
    // The arguments as a shell splits the text at its blanks.
    std::vector<std::string> arguments;
    std::istringstream words(commandLine);
    // Splitting with >> breaks at every run of blanks and ignores quotes. A path containing blanks
    // therefore arrives as several arguments.
    for (std::string word; words >> word;) arguments.push_back(word);
    window_ = std::make_unique<ui::MainWindow>(ReadCommandLine(arguments), services);
}

void MainWindowHarness::Restart(const std::string& commandLine) {
    // The old window is destroyed before the new one is built, so two windows never share the home
    // at once.
    window_.reset();
    CreateWindow(commandLine);
}

MainWindowHarness::~MainWindowHarness() {
    // The window goes first, while the temporary home is still in place. The variables are then
    // restored in the reverse order of their replacement.
    window_.reset();
    Restore(data_);
    Restore(config_);
    Restore(home_);
}

bool MainWindowHarness::Load() {
    return window_->OnLoad();
}

std::string MainWindowHarness::NextRunFilePath() const {
    // The file's name comes from the program texts.
    if (GetText(310).empty()) LoadProgramText(FindProgramDataFolder("tnw.dat"), "tnw.dat");
    return NextRunFile();
}

void MainWindowHarness::WriteNextRunFile(const Setup& setup) const {
    if (!SaveSetupToFile(NextRunFilePath(), setup)) qFatal("cannot write the next-run file");
}

std::string MainWindowHarness::LastMessageText() const {
    return dialogs.messages.empty() ? std::string() : dialogs.messages.back().text;
}

std::string MainWindowHarness::LastMessageTitle() const {
    return dialogs.messages.empty() ? std::string() : dialogs.messages.back().title;
}

void ClickCheckBox(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

Setup BackupSourceSetup(TempTree& tree, std::initializer_list<const char*> files,
                        std::time_t modified) {
    for (const char* file : files) {
        tree.WriteFile(file, file);
        tree.SetModified(file, modified);
    }
    Setup setup;
    setup.SourceFolder = tree.Path("src/");
    // The target is created empty and given a trailing slash, like the source path.
    setup.TargetFolder = tree.MakeFolder("tgt") + "/";
    return setup;
}

void WhenModalShown(std::function<void(QWidget*)> answer) {
    // The timer and stopwatch outlive this call, so they live on the heap and the timeout lambda
    // frees them.
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Polls every 5 ms and keeps waiting until a modal window appears or 10000 ms have passed.
        if (!modal && waited->elapsed() < 10000) return;
        poll->stop();
        // deleteLater, because the timer is still inside its own timeout signal here.
        poll->deleteLater();
        delete waited;
        if (!modal) qFatal("no modal window came up");
        answer(modal);
    });
    poll->start();
}

}  // namespace tarnwell::test
