// The windows under a real X server with a window manager (run through
// run-under-x.sh), for what the offscreen platform cannot show: where the
// window manager puts the windows, the report window kept above the main
// window as its transient, and the keyboard focus when the real pointer
// passes over buttons while the user types.

#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "setup/ProgramText.h"
#include "ui/ReportWindow.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

// Runs an X client (xdotool, xprop) and returns what it printed.
QString RunX(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QString WindowId(const QWidget* window) {
    return QString::number(window->winId());
}

// Moves the real pointer over the middle of `widget`.
void PointerOver(const QWidget* widget) {
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    RunX("xdotool",
         {"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y())});
    QTest::qWait(150);
}

void Activate(QWidget* window) {
    RunX("xdotool", {"windowactivate", "--sync", WindowId(window)});
    QTRY_VERIFY(window->isActiveWindow());
}

// Types through the X server into whatever has the keyboard focus.
void Type(const QString& text) {
    RunX("xdotool", {"type", "--delay", "20", text});
    QTest::qWait(150);
}

// The window manager's stacking order, bottom to top, as window ids.
QStringList StackingOrder() {
    const QString line = RunX("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    QStringList ids;
    for (const QString& part : line.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << QString::number(part.trimmed().toULongLong(nullptr, 16));
    return ids;
}

}  // namespace

class DesktopX11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
    }

    // The window manager frames the main window, which stands centred near
    // the top of the screen, wholly on it.
    void mainWindowIsPlacedOnTheScreen() {
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        ui::MainWindow& main = harness.Window();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        const QRect screen = main.screen()->availableGeometry();
        QTRY_VERIFY(main.frameGeometry() != main.geometry());  // decorated by the manager
        const QRect frame = main.frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QString("%1,%2 %3x%4")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())));
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 10);
        QVERIFY(frame.top() - screen.top() <= 60);
    }

    // The report window is the main window's transient: the window manager
    // keeps it above the main window, also when the main window is activated.
    void reportWindowStaysAboveTheMainWindow() {
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        ui::MainWindow& main = harness.Window();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        ui::ReportWindow& report = main.Reports();
        report.TextReset("Current date/time: 07.03.2026 09:05\r\n");
        report.ShowWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&report));

        const QString transientFor = RunX("xprop", {"-id", WindowId(&report), "WM_TRANSIENT_FOR"});
        QVERIFY2(transientFor.contains("window id"), qPrintable(transientFor));
        const QString parentId = transientFor.section("# ", 1).trimmed();
        QCOMPARE(QString::number(parentId.toULongLong(nullptr, 16)), WindowId(&main));

        Activate(&main);
        QTest::qWait(300);
        const QStringList stacking = StackingOrder();
        QVERIFY2(stacking.indexOf(WindowId(&report)) > stacking.indexOf(WindowId(&main)),
                 qPrintable(stacking.join(' ')));
        // Below the main window's target folder box, not over the folder rows above it.
        QVERIFY(report.frameGeometry().top() > main.txbDirectory[0]->mapToGlobal(QPoint(0, 0)).y());
    }

    // Typing "cache", passing the pointer over a button and typing ",tmp"
    // keeps all of it in the box; from a button, the pointer takes the
    // focus to the button under it.
    void hoverLeavesTypedTextAlone() {
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        ui::MainWindow& main = harness.Window();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Activate(&main);

        QLineEdit* box = main.txbExcludedFilepaths;
        PointerOver(box);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        Type("cache");
        PointerOver(main.cmdQuit);
        PointerOver(main.cmdHelp);
        Type(",tmp");
        QCOMPARE(box->text(), QString("cache,tmp"));
        QVERIFY(box->hasFocus());

        main.cmdHelp->setFocus();
        PointerOver(main.cmdQuit);
        QTRY_VERIFY(main.cmdQuit->hasFocus());
    }
};

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::DesktopX11Test)
#include "DesktopX11Test.moc"
