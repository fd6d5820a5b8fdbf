// The desktop program's "Back up all files in setup", as a person meets it:
// the main window starts on the setup file given (it becomes the setup of the
// last run), the button is pressed, the confirmation is answered Yes, and
// the report window is drawn and updated while the backup runs. Prints the
// seconds from the press to the end of the run (the target flushed to disk),
// so that the program's start is not counted; exits 1 when any other
// question comes up.
//
//   tarnwell-bench-desktop SETUPFILE
//
// The setup file should name a report file with output to it disabled, so
// that no "Report file?" question comes up, and suppress the detailed report,
// so that the report's text box does not fill up (a full box keeps its notice
// on screen for 15 seconds before the run goes on). Run it with HOME and the XDG
// folders pointing at a folder of its own: it replaces the setup of the last
// run and notes the backup in the settings.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ProgramFolder.h"
#include "setup/NextRunFile.h"
#include "setup/ProgramText.h"
#include "ui/MainWindow.h"

namespace {

using tarnwell::ui::MainWindow;

// The confirmation window's title: the only question a fresh target raises.
const QString kConfirmationTitle = QStringLiteral("Confirm operation");

// Answers the confirmation with Yes as soon as it is up; any other modal
// window ends the program with a failure.
void AnswerConfirmations(QTimer& poll) {
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal == nullptr || !modal->isVisible()) return;
        if (modal->windowTitle() != kConfirmationTitle) {
            std::fprintf(stderr, "unexpected question: %s\n",
                         modal->windowTitle().toLocal8Bit().constData());
            std::exit(1);
        }
        modal->accept();
    });
    poll.start();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SETUPFILE\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    const tarnwell::ProgramTextLoad texts =
        tarnwell::LoadProgramText(tarnwell::FindProgramDataFolder("tnw.dat"), "tnw.dat");
    const std::string nextRun = tarnwell::NextRunFile();
    std::error_code error;
    if (!texts.ok || nextRun.empty() ||
        !std::filesystem::copy_file(argv[1], nextRun,
                                    std::filesystem::copy_options::overwrite_existing, error)) {
        std::fprintf(stderr, "%s: cannot make %s the setup of the last run\n", argv[0], argv[1]);
        return 2;
    }

    MainWindow window;
    if (!window.OnLoad()) return 2;
    auto* backUpAll = window.findChild<QPushButton*>(QStringLiteral("cmdBackupAllFiles"));
    if (backUpAll == nullptr) return 2;
    QTimer poll;
    AnswerConfirmations(poll);
    // Pressed once the event loop runs and the window is drawn.
    QTimer::singleShot(0, [&] {
        const auto start = std::chrono::steady_clock::now();
        backUpAll->click();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%.6f\n", took.count());
        QApplication::quit();
    });
    return QApplication::exec();
}
