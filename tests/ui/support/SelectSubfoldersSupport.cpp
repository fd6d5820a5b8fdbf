/*
 * Polls every 5 ms until the active modal widget is a subfolder window that has finished reading,
 * then hands it to a test step. SubfolderBox finds a row's check box by the subfolder name at the
 * start of its text.
 */
#include "SelectSubfoldersSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>

#include "ui/SubfolderSelectionWindow.h"

namespace tarnwell::test {

// The lambda owns the timer and the elapsed clock. Both are released before `act` runs or before
// qFatal aborts the test.
void WhenSubfoldersRead(std::function<void(ui::SubfolderSelectionWindow&)> act) {
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act = std::move(act)] {
        auto* window =
            qobject_cast<ui::SubfolderSelectionWindow*>(QApplication::activeModalWidget());
        // The window is not ready while there is no such modal window or while it is still
        // reading. Waiting goes on until 10000 ms have passed since `start`.
        const bool ready = window != nullptr && !window->Reading();
        if (!ready && waited->elapsed() < 10000) return;
        poll->stop();
        poll->deleteLater();
        delete waited;
        // qFatal ends the run, so `act` is reached only with a non-null window.
        if (!ready) qFatal("no select-subfolders window finished reading");
        act(*window);
    });
    poll->start();
}

QCheckBox* SubfolderBox(const ui::SubfolderSelectionWindow& window, const QString& name) {
    for (QCheckBox* box : window.chkSubfolder)
        if (box->text().startsWith(name + " {")) return box;
    qFatal("no row for %s", qPrintable(name));
}

}  // namespace tarnwell::test
