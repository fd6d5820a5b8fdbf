// A backup from the main window where people used to be caught out: Quit or
// the close box during the run asks first, a report file named after
// "Report file?" is used at once, the confirmation says what the setup
// includes and leaves out, and the report window shows the run's progress.

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "ui/ConfirmationWindow.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

constexpr std::time_t kFileTime = 1700000000;

// A source with two files of its own, one in the included subfolder "sub"
// and one in the subfolder "other", which is not included; an empty target.
struct RunCase {
    TempTree tree;
    MainWindowHarness harness;

    explicit RunCase(bool pauseAfterFirstCopy = false) {
        Setup kept = BackupSourceSetup(
            tree, {"src/a.txt", "src/b.txt", "src/sub/c.txt", "src/other/d.txt"}, kFileTime);
        kept.IncludedSubfolders = {"sub"};
        kept.IncludeSubfolders = 1;
        kept.PauseAfterFirstCopy = pauseAfterFirstCopy ? 1 : 0;
        harness.WriteNextRunFile(kept);
        if (!harness.Load()) qFatal("start-up failed");
    }
    ui::MainWindow& Window() { return harness.Window(); }
    ui::ReportWindow& Report() { return Window().Reports(); }
    bool BackedUp(const char* file) const { return FileExists(tree.Path(file)); }
    void PressBackup() { QTest::mouseClick(Window().cmdBackupModifiedFiles, Qt::LeftButton); }
};

// Once the confirmation window is up: waits for its count lines, keeps them
// and answers Yes.
struct ConfirmationLines {
    QString included;
    QString notIncluded;

    void AnswerYesOnceCounted() {
        WhenModalShown([this](QWidget* modal) {
            auto* confirm = qobject_cast<ui::ConfirmationWindow*>(modal);
            if (!confirm) qFatal("not the confirmation window");
            QTRY_VERIFY(!confirm->lblNotIncluded->text().isEmpty());
            included = confirm->lblIncludedFiles->text();
            notIncluded = confirm->lblNotIncluded->text();
            QTest::mouseClick(confirm->cmdYes, Qt::LeftButton);
        });
    }
};

// Runs `act` once, when the run pauses after its first copies.
class AtThePause {
  public:
    AtThePause(ui::ReportWindow& report, std::function<void()> act) {
        QObject::connect(&poll_, &QTimer::timeout, [this, &report, act = std::move(act)] {
            // Paused: "Cancel operation" shows only then.
            const QPushButton* cancel = report.cmdCancelClose;
            if (!report.isVisible() || cancel->isHidden() ||
                ui::PlainCaption(cancel->text()) != "Cancel operation")
                return;
            poll_.stop();
            acted = true;
            act();
        });
        poll_.start(5);
    }
    bool acted = false;

  private:
    QTimer poll_;
};

}  // namespace

class MainWindowRunMendsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok); }
    void quittingDuringARunAsksFirst_data();
    void quittingDuringARunAsksFirst();
    void aReportFileNamedAfterTheQuestionIsUsedAtOnce();
};

void MainWindowRunMendsTest::quittingDuringARunAsksFirst_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Quit, No") << false << false;
    QTest::newRow("Quit, Yes") << false << true;
    QTest::newRow("close box, No") << true << false;
    QTest::newRow("close box, Yes") << true << true;
}

void MainWindowRunMendsTest::quittingDuringARunAsksFirst() {
    QFETCH(bool, closeBox);
    QFETCH(bool, yes);
    RunCase c(true);
    ui::MainWindow& w = c.Window();
    QSignalSpy ended(&w, &ui::MainWindow::ended);
    // No report file, then the answer to the quit question (the pause notice
    // takes none).
    c.harness.dialogs.answers = {MessageAnswer::No, yes ? MessageAnswer::Yes : MessageAnswer::No};
    ConfirmationLines lines;
    lines.AnswerYesOnceCounted();
    bool progressShown = false;
    AtThePause pause(c.Report(), [&] {
        progressShown =
            !c.Report().barProgress->isHidden() && !c.Report().lblProgress->text().isEmpty();
        if (closeBox) {
            w.close();
        } else {
            QTest::mouseClick(w.cmdQuit, Qt::LeftButton);
        }
        // Answered No, the run is still paused and goes on.
        if (!yes) QTest::mouseClick(c.Report().cmdPauseContinue, Qt::LeftButton);
    });
    c.PressBackup();

    QVERIFY(pause.acted);
    QVERIFY(progressShown);
    const Message& question = c.harness.dialogs.messages.back();
    QCOMPARE(question.text, std::string("An operation is running.\n"
                                        "Do you wish to cancel it and quit?"));
    QCOMPARE(question.title, ui::PlainCaption(w.cmdQuit->text()).toStdString());
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.defaultAnswer, MessageAnswer::No);
    QCOMPARE(ended.count(), yes ? 1 : 0);
    QVERIFY(c.BackedUp("tgt/a.txt"));
    QCOMPARE(c.BackedUp("tgt/sub/c.txt"), !yes);
    const std::string report = c.Report().Text().toStdString();
    QCOMPARE(report.find(GetText(49)) != std::string::npos, yes);
    QVERIFY2(report.find("\nElapsed time: ") != std::string::npos, report.c_str());
    // The progress is over: no bar, no percentage in the caption.
    QVERIFY(c.Report().barProgress->isHidden());
    QVERIFY(!c.Report().windowTitle().contains('%'));
    QVERIFY(!c.BackedUp("tgt/other/d.txt"));
    QVERIFY2(lines.included.startsWith("This setup includes 3 files ("),
             qPrintable(lines.included));
    QCOMPARE(lines.notIncluded, QStringLiteral("Not included: 1 file in 1 subfolder"));
}

void MainWindowRunMendsTest::aReportFileNamedAfterTheQuestionIsUsedAtOnce() {
    RunCase c;
    const std::string chosen = c.tree.Path("chosen.txt");
    c.harness.dialogs.answers = {MessageAnswer::Yes};
    c.harness.dialogs.fileNames = {QString::fromStdString(chosen)};
    ConfirmationLines lines;
    lines.AnswerYesOnceCounted();
    c.PressBackup();

    QCOMPARE(c.harness.dialogs.fileDialogs.size(), std::size_t{1});
    QCOMPARE(c.harness.CurrentSetup().ReportFile, chosen);
    QVERIFY(c.BackedUp("tgt/sub/c.txt"));
    const std::string file = c.tree.ReadFile("chosen.txt");
    QVERIFY2(file.rfind("Current date/time: ", 0) == 0, file.c_str());
    QVERIFY2(file.find("Number of files copied: 3") != std::string::npos, file.c_str());
    QVERIFY2(file.find("\r\nElapsed time: ") != std::string::npos, file.c_str());
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowRunMendsTest)
#include "MainWindowRunMendsTest.moc"
