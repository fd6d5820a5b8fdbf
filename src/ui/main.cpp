// The desktop program: the main window, started with the command line.

#include <QApplication>
#include <string>

#include "ui/frmMain.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Everything after the program's name, as one text.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    tarnwell::ui::frmMain window(commandLine);
    // Queued: Quit may be pressed before the event loop runs (during a
    // command-line run), and then ends it as soon as it starts.
    QObject::connect(&window, &tarnwell::ui::frmMain::ended, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    if (!window.Form_Load()) return 1;
    return application.exec();
}
