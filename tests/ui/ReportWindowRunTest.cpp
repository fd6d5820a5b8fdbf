// The report window as the view of a real backup run: the button phases
// through a pause answered with Continue, Cancel or the close box.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "engine/OperationRunner.h"
#include "report/Report.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "support/FakeClock.h"
#include "support/FakeDiskSpace.h"
#include "support/ScriptedOperationHost.h"
#include "support/TempTree.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"
#include "ui/support/MainWindowStandIn.h"
#include "ui/support/ScopedTestHome.h"

namespace tarnwell::test {
namespace {

constexpr std::time_t kFileTime = 1700000000;

// What the pause's buttons looked like when the test answered it.
struct PausedLook {
    bool seen = false;
    QString pauseCaption;
    QString cancelCaption;
    bool copyShown = false;
    bool suppressShown = false;
    // The progress labels then: the file copied last and the copies so far,
    // and the name of the one file that was copied by then.
    QString fileName;
    QString copied;
    QString copiedName;
};

enum class PauseAnswer { Continue, ContinueSuppressed, Cancel, CloseBox };

// A backup of two included subfolders that pauses after the first copy, with
// the report window as its view.
struct PausingBackup {
    PausingBackup() {
        setup.SourceFolder = tree.MakeFolder("src/");
        setup.TargetFolder = tree.MakeFolder("tgt/");
        setup.IncludedSubfolders = {"a", "b"};
        setup.PauseAfterFirstCopy = 1;
        for (const char* file : {"a/1.txt", "b/2.txt"}) {
            tree.WriteFile(std::string("src/") + file, file);
            tree.SetModified(std::string("src/") + file, kFileTime);
        }
        runner.swapListPath = tree.Path("no-swaps");
        runner.kind = OperationKind::BackupAllFiles;
        window.AttachControls(&runner.Controls());
    }

    // Runs the backup; once it is paused, records the window's buttons and answers.
    void RunAnswering(PauseAnswer answer) {
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!runner.Controls().Paused()) return;
            poll.stop();
            paused = {true,
                      ui::PlainCaption(window.cmdPauseContinue->text()),
                      ui::PlainCaption(window.cmdCancelClose->text()),
                      !window.cmdCopyToClipboard->isHidden(),
                      !window.chkSuppressDisplayOfReport->isHidden(),
                      window.lblFileName->text(),
                      window.lblBytesCopied->text(),
                      QFile::exists(QString::fromStdString(tree.Path("tgt/a/1.txt")))
                          ? QStringLiteral("1.txt")
                          : QStringLiteral("2.txt")};
            Answer(answer);
        });
        poll.start();
        std::string message;
        QCOMPARE(runner.RunOperation(false, message), std::int16_t{kRunDone});
    }

    void Answer(PauseAnswer answer) {
        switch (answer) {
            case PauseAnswer::ContinueSuppressed:
                QTest::mouseClick(window.chkSuppressDisplayOfReport, Qt::LeftButton);
                [[fallthrough]];
            case PauseAnswer::Continue:
                QTest::mouseClick(window.cmdPauseContinue, Qt::LeftButton);
                break;
            case PauseAnswer::Cancel:
                QTest::mouseClick(window.cmdCancelClose, Qt::LeftButton);
                // At once: the operation is to stop; only Close is left.
                cancelledCaption = ui::PlainCaption(window.cmdCancelClose->text());
                pauseHiddenOnCancel = window.cmdPauseContinue->isHidden();
                break;
            case PauseAnswer::CloseBox:
                window.close();
                break;
        }
    }

    ScopedTestHome home;
    TempTree tree;
    tarnwell::Setup setup;
    ScriptedOperationHost host;
    FakeDiskSpace disk;
    FakeClock clock{kFileTime + 3600};
    MainWindowStandIn main;
    ui::ReportWindow window{&main, clock};
    Report report{window, host, disk};
    OperationRunner runner{setup, host, report, clock, disk};

    PausedLook paused;
    QString cancelledCaption;
    bool pauseHiddenOnCancel = false;
};

}  // namespace

class ReportWindowRunTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok); }

    void pauseAfterFirstCopy_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("secondFolderCopied");
        QTest::addColumn<bool>("detailsSuppressed");
        QTest::newRow("continue") << int(PauseAnswer::Continue) << true << false;
        QTest::newRow("continue, report suppressed")
            << int(PauseAnswer::ContinueSuppressed) << true << true;
        QTest::newRow("cancel") << int(PauseAnswer::Cancel) << false << false;
        QTest::newRow("close box") << int(PauseAnswer::CloseBox) << false << false;
    }

    void pauseAfterFirstCopy() {
        QFETCH(int, answer);
        QFETCH(bool, secondFolderCopied);
        QFETCH(bool, detailsSuppressed);
        PausingBackup run;
        run.RunAnswering(static_cast<PauseAnswer>(answer));

        QVERIFY(run.paused.seen);
        QCOMPARE(run.paused.cancelCaption, QStringLiteral("Cancel operation"));
        QVERIFY(run.paused.copyShown);
        QVERIFY(run.paused.suppressShown);
        QCOMPARE(run.paused.fileName, run.paused.copiedName);
        QVERIFY2(run.paused.copied.endsWith(QStringLiteral(" in 1 file")),
                 qPrintable(run.paused.copied));

        // The folders are walked in the order the listing gives; the pause follows the first.
        const bool firstCopied =
            QFile::exists(QString::fromStdString(run.tree.Path("tgt/a/1.txt")));
        const bool secondCopied =
            QFile::exists(QString::fromStdString(run.tree.Path("tgt/b/2.txt")));
        QCOMPARE(int(firstCopied) + int(secondCopied), secondFolderCopied ? 2 : 1);
        QCOMPARE(run.runner.Record().FilesCopied, secondFolderCopied ? 2 : 1);
        QCOMPARE(run.runner.Record().SuppressDetails, detailsSuppressed);
        const bool cancelled = !secondFolderCopied;
        QCOMPARE(run.window.Text().contains(QString::fromStdString(GetText(49))), cancelled);
        if (static_cast<PauseAnswer>(answer) == PauseAnswer::Cancel) {
            QCOMPARE(run.cancelledCaption, QStringLiteral("Close"));
            QVERIFY(run.pauseHiddenOnCancel);
        }

        // Finished: Copy and Close, no Pause; the summary is on screen unless the
        // window was closed.
        QCOMPARE(run.window.isVisible(), static_cast<PauseAnswer>(answer) != PauseAnswer::CloseBox);
        QVERIFY(run.window.cmdPauseContinue->isHidden());
        QVERIFY(run.window.chkSuppressDisplayOfReport->isHidden());
        QCOMPARE(ui::PlainCaption(run.window.cmdCancelClose->text()),
                 QString::fromStdString(GetText(58)));
        QVERIFY(!run.window.cmdCopyToClipboard->isHidden());
        QVERIFY(run.window.cmdCopyToClipboard->isEnabled());
    }

    void closeAfterTheRunHidesTheWindow() {
        PausingBackup run;
        run.RunAnswering(PauseAnswer::Continue);
        run.main.cmdReportScreen->setEnabled(false);
        QTest::mouseClick(run.window.cmdCancelClose, Qt::LeftButton);
        QVERIFY(!run.window.isVisible());
        QVERIFY(run.main.cmdReportScreen->isEnabled());
        QVERIFY(!run.runner.Record().Cancelled);
    }
};

}  // namespace tarnwell::test

using tarnwell::test::ReportWindowRunTest;
QTEST_MAIN(ReportWindowRunTest)
#include "ReportWindowRunTest.moc"
