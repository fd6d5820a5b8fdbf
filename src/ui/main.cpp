// The desktop program: the main window, started with the command line.

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "setup/CommandLineRun.h"
#include "ui/MainWindow.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const tarnwell::CommandLineRequest request = tarnwell::ReadCommandLine(arguments);
    using Action = tarnwell::CommandLineRequest::Action;
    switch (request.action) {
        case Action::Help:
            std::fputs(tarnwell::CommandLineUsage("tarnwell").c_str(), stdout);
            return 0;
        case Action::Version:
            std::printf("tarnwell %s\n", TARNWELL_VERSION);
            return 0;
        case Action::Refused:
            std::fprintf(stderr, "tarnwell: unknown option %s\n\n%s", request.refusedOption.c_str(),
                         tarnwell::CommandLineUsage("tarnwell").c_str());
            return 2;
        case Action::Window:
            break;
    }
    QApplication application(argc, argv);
    tarnwell::ui::MainWindow window(request);
    // Queued: Quit may be pressed before the event loop runs (during a
    // command-line run), and then ends it as soon as it starts.
    QObject::connect(&window, &tarnwell::ui::MainWindow::ended, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    if (!window.OnLoad()) return 1;
    return application.exec();
}
