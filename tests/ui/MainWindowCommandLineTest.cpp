// Started with a command line, the program backs up new and modified files on
// the setup of the last run by itself, and with "shutdown" asks the system to
// power off, offering a cancellation. The shutdown is a recording fake.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "folders/FolderQueries.h"
#include "ui/PopUpWindow.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

// The report file of a run at the harness's time (TZ=UTC).
constexpr char kReportName[] = "_Backup report 2026-03-07 09.05.txt";

}  // namespace

class MainWindowCommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void anyCommandLineBacksUpUnattended();
    void shutdownIsRequestedAndCanBeCancelled();
    void shutdownGoesAheadWhenThePopUpIsNotClicked();
    void emptyTargetStopsAtTheFolderCheck();
};

void MainWindowCommandLineTest::anyCommandLineBacksUpUnattended() {
    LastRun last;
    MainWindowHarness harness("nightly");
    harness.WriteNextRunFile(last.kept);
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();

    // No question, no confirmation: nobody is there to answer.
    QVERIFY(harness.dialogs.messages.empty());
    QVERIFY(FileExists(last.tree.Path("tgt/a.txt")));
    const std::string reportFile = last.kept.TargetFolder + kReportName;
    QVERIFY(FileExists(reportFile));
    QCOMPARE(harness.CurrentSetup().ReportFile, reportFile);
    QCOMPARE(harness.CurrentSetup().DisableOutputToFile, CheckValue{0});
    QVERIFY(w.chkSaveSetupOnQuit->isChecked());
    QVERIFY(harness.shutdown.requests.empty());
    QVERIFY(w.isVisible());  // the program waits for the user

    // Quit later saves the setup with both, as the command line set them.
    for (int i = 0; i < 11; ++i) w.OnClockTick();
    WhenModalShown([&](QWidget*) { QTest::mouseClick(w.PopUps().lblMessage, Qt::LeftButton); });
    QTest::mouseClick(w.cmdQuit, Qt::LeftButton);
    harness.Restart();
    QVERIFY(harness.Load());
    QCOMPARE(harness.CurrentSetup().ReportFile, reportFile);
    QCOMPARE(harness.CurrentSetup().SaveSetupOnQuit, CheckValue{1});
}

void MainWindowCommandLineTest::shutdownIsRequestedAndCanBeCancelled() {
    LastRun last;
    MainWindowHarness harness("then ShutDown");
    harness.WriteNextRunFile(last.kept);
    QString popUpText;
    WhenModalShown([&](QWidget*) {
        ui::PopUpWindow& popUp = harness.Window().PopUps();
        popUpText = popUp.lblMessage->text();
        QCOMPARE(harness.shutdown.requests, std::vector<std::string>{"shutdown with cancel offer"});
        QTest::mouseClick(popUp.lblMessage, Qt::LeftButton);
    });
    QVERIFY(harness.Load());

    QVERIFY(FileExists(last.tree.Path("tgt/a.txt")));
    QCOMPARE(popUpText, QString("\nThis computer will shut down in about 30 seconds.\n"
                                "Click here to cancel the shutdown."));
    QCOMPARE(harness.shutdown.requests,
             (std::vector<std::string>{"shutdown with cancel offer", "abort"}));
    QCOMPARE(harness.LastMessageText(), std::string("Shutdown cancelled"));
    QVERIFY(harness.dialogs.messages.back().icon == MessageIcon::None);
}

void MainWindowCommandLineTest::shutdownGoesAheadWhenThePopUpIsNotClicked() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    harness.Window().ShutdownComputer(true, 20);
    QCOMPARE(harness.shutdown.requests, std::vector<std::string>{"shutdown with cancel offer"});
    QVERIFY(harness.dialogs.messages.empty());

    harness.Window().ShutdownComputer(false, 20);
    QCOMPARE(harness.shutdown.requests.back(), std::string("shutdown"));
}

void MainWindowCommandLineTest::emptyTargetStopsAtTheFolderCheck() {
    LastRun last;
    last.kept.TargetFolder.clear();
    MainWindowHarness harness("backup");
    harness.WriteNextRunFile(last.kept);
    QVERIFY(harness.Load());
    QCOMPARE(harness.CurrentSetup().ReportFile, std::string(kReportName));
    QCOMPARE(harness.LastMessageText(),
             std::string("The target disk or folder must first be specified."));
    QCOMPARE(harness.LastMessageTitle(), std::string("Back up new and modified"));
    QVERIFY(!FileExists(kReportName));
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowCommandLineTest)
#include "MainWindowCommandLineTest.moc"
