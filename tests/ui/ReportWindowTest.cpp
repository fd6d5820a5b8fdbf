// The report window on its own: the text box mirroring the report, the hold
// before a full text box is emptied, the clipboard, "Display report screen",
// where the window comes up and how often it lets events run.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "report/Report.h"
#include "report/ReportControls.h"
#include "setup/ProgramText.h"
#include "support/FakeClock.h"
#include "support/FakeDiskSpace.h"
#include "support/ScriptedInteraction.h"
#include "ui/Dialogs.h"
#include "ui/ReportWindow.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"
#include "ui/support/MainWindowStandIn.h"
#include "ui/support/ScopedTestHome.h"

namespace tarnwell::test {
namespace {

using ui::Twips;

// A fake clock that lets the test look at the window while it "sleeps".
class WatchedClock : public FakeClock {
  public:
    // Advances the fake time first, then calls onSleep, so the test sees the window during each
    // hold without any real waiting. onSleep may be left empty.
    void Sleep(std::chrono::milliseconds duration) override {
        FakeClock::Sleep(duration);
        if (onSleep) onSleep();
    }
    std::function<void()> onSleep;
};

// Declared in build order: the window needs main and the clock, and the report takes the window,
// so it comes after it.
struct ReportWindowFixture {
    ScopedTestHome home;
    ScriptedInteraction interaction;
    FakeDiskSpace disk;
    WatchedClock clock;
    MainWindowStandIn main;
    ui::ReportWindow window{&main, clock};
    Report report{window, interaction, disk};

    // The report's own text as the text box shows it.
    QString ReportText() const {
        // The report keeps CRLF line ends while the text box holds plain newlines, so this
        // converts them before comparing.
        return QString::fromStdString(report.Text())
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
};

}  // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // GetText below reads from this loaded program text, so every test stops here if it cannot be
    // loaded.
    void initTestCase() { QVERIFY(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok); }

    void textBoxMirrorsTheReport() {
        ReportWindowFixture w;
        // The second argument ends the line: "one" and " line" join into one line, and the UTF-8
        // bytes of the third come out as accented text.
        w.report.Output("one", false);
        w.report.Output(" line", true);
        w.report.Output("r\xC3\xA9sum\xC3\xA9", true);
        QCOMPARE(w.window.Text(), QStringLiteral("one line\nrésumé\n"));
        QCOMPARE(w.window.TextLength(), w.report.TextLength());
        // Cutting the report to 3 characters cuts the text box to the same.
        w.report.CutTextTo(3);
        QCOMPARE(w.window.Text(), QStringLiteral("one"));
        QCOMPARE(w.window.TextLength(), std::size_t{3});
    }

    void fullTextBoxHoldsThroughTheClock_data() {
        QTest::addColumn<bool>("pauseShown");
        QTest::newRow("running") << true;
        QTest::newRow("cancelled") << false;
    }

    void fullTextBoxHoldsThroughTheClock() {
        QFETCH(bool, pauseShown);
        ReportWindowFixture w;
        // The row without Pause stands for a cancelled run. Either way, Pause must be hidden
        // through each hold and come back only as SetButtons left it.
        ReportButtons buttons = RunningButtons("Pause");
        buttons.showPause = pauseShown;
        w.window.SetButtons(buttons);
        std::vector<bool> pauseHiddenWhileHeld;
        w.clock.onSleep = [&] {
            pauseHiddenWhileHeld.push_back(w.window.cmdPauseContinue->isHidden());
        };

        // Full lines are written until the text box has filled and been held four times; each hold
        // is one recorded Sleep.
        const std::string line(98, 'x');
        while (w.clock.sleeps.size() < 4) w.report.Output(line, true);

        using std::chrono::milliseconds;
        // The first hold lasts 15 s, the second 10 s, and the third and fourth 5 s each.
        const std::vector<milliseconds> expected{milliseconds(15000), milliseconds(10000),
                                                 milliseconds(5000), milliseconds(5000)};
        QCOMPARE(w.clock.sleeps, expected);
        QCOMPARE(pauseHiddenWhileHeld, std::vector<bool>(4, true));
        QCOMPARE(w.window.cmdPauseContinue->isHidden(), !pauseShown);
        // After the emptying, the text box still matches the report's own text and length.
        QCOMPARE(w.window.Text(), w.ReportText());
        QCOMPARE(w.window.TextLength(), w.report.TextLength());
    }

    void copiesTheReportOrTheSelection() {
        ReportWindowFixture w;
        w.report.Output("line one", true);
        w.report.Output("line two", true);
        w.window.SetButtons(FinishedButtons());
        w.window.show();
        QVERIFY(w.window.cmdCopyToClipboard->isEnabled());
        QCOMPARE(ui::PlainCaption(w.window.cmdCopyToClipboard->text()),
                 QStringLiteral("Copy to clipboard"));

        // With nothing selected, the whole report goes to the clipboard, the caption changes to
        // text 112, and focus moves to the Close button.
        QTest::mouseClick(w.window.cmdCopyToClipboard, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("line one\nline two\n"));
        QCOMPARE(ui::PlainCaption(w.window.cmdCopyToClipboard->text()),
                 QString::fromStdString(GetText(112)));
        // Wide enough for the caption it now has ("opy report to clipboarc" no more).
        QTRY_VERIFY(w.window.cmdCopyToClipboard->width() >=
                    w.window.cmdCopyToClipboard->sizeHint().width());
        QCOMPARE(w.window.focusWidget(), static_cast<QWidget*>(w.window.cmdCancelClose));

        // Selecting with the mouse turns the button into "copy the selection".
        QTextCursor selection(w.window.txbText->document());
        // Positions 5 to 13 of "line one\nline two\n" cover "one\nline", which is what the later
        // click must copy.
        selection.setPosition(5);
        selection.setPosition(13, QTextCursor::KeepAnchor);
        w.window.txbText->setTextCursor(selection);
        // The caption is checked after a mouse release, so the switch to text 113 is tied to the
        // mouse going up over the text.
        QTest::mouseRelease(w.window.txbText->viewport(), Qt::LeftButton);
        QCOMPARE(ui::PlainCaption(w.window.cmdCopyToClipboard->text()),
                 QString::fromStdString(GetText(113)));
        // Wide enough for the caption it now has ("opy report to clipboarc" no more).
        QTRY_VERIFY(w.window.cmdCopyToClipboard->width() >=
                    w.window.cmdCopyToClipboard->sizeHint().width());

        // Copying the selection puts only it on the clipboard and turns the caption back to text
        // 112.
        QTest::mouseClick(w.window.cmdCopyToClipboard, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\nline"));
        QCOMPARE(ui::PlainCaption(w.window.cmdCopyToClipboard->text()),
                 QString::fromStdString(GetText(112)));
    }

    void displayReportScreenWithoutAReport() {
        ReportWindowFixture w;
        ui::DialogScript script;
        // With nothing in the report, asking for it gives one OK message with text 111 under that
        // title, and leaves the window hidden.
        w.window.ShowLastReport(false);
        QCOMPARE(script.messages.size(), std::size_t{1});
        QCOMPARE(script.messages[0].text, GetText(111));
        QCOMPARE(script.messages[0].title, std::string("Display report screen"));
        QCOMPARE(script.messages[0].buttons, MessageButtons::Ok);
        QVERIFY(!w.window.isVisible());
    }

    void displayReportScreenShowsTheLastReport_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("suppressDetailedReports");
        QTest::addColumn<bool>("enlarged");
        QTest::newRow("800 characters") << 800 << false << false;
        QTest::newRow("1200 characters") << 1200 << false << true;
        QTest::newRow("1200 characters, details suppressed") << 1200 << true << false;
    }

    void displayReportScreenShowsTheLastReport() {
        QFETCH(int, length);
        QFETCH(bool, suppressDetailedReports);
        QFETCH(bool, enlarged);
        ReportWindowFixture w;
        w.report.suppressDetailedReports = true;  // keeps the window as it is while writing
        // The report's CRLF line end adds the other two characters, so the report holds length
        // characters.
        w.report.Output(std::string(static_cast<std::size_t>(length) - 2, 'x'), true);
        w.window.SetButtons(RunningButtons("Pause"));
        // The height before showing, to prove that an 800-character report, or suppressed details,
        // leave it as it was.
        const int normalHeight = w.window.height();

        w.window.ShowLastReport(suppressDetailedReports);
        QVERIFY(w.window.isVisible());
        QCOMPARE(ui::PlainCaption(w.window.cmdCancelClose->text()),
                 QString::fromStdString(GetText(58)));
        QVERIFY(!w.window.cmdCancelClose->isHidden());
        QVERIFY(w.window.cmdPauseContinue->isHidden());
        QCOMPARE(ui::PlainCaption(w.window.cmdCopyToClipboard->text()),
                 QString::fromStdString(GetText(112)));
        QVERIFY(!w.window.cmdCopyToClipboard->isHidden());
        // The cursor is put at the start, so the report is shown from its top.
        QCOMPARE(w.window.txbText->textCursor().position(), 0);
        if (enlarged) {
            const QRect main = w.main.geometry();
            // Enlarged, the window is main's height less 1000 twips, with its top 850 twips below
            // main's. Both are worked in twips and turned into pixels once.
            QCOMPARE(w.window.height(), Twips::ToPixels(Twips::FromPixels(w.main.height()) - 1000));
            QCOMPARE(w.window.geometry().y(), Twips::ToPixels(Twips::FromPixels(main.y()) + 850));
        } else {
            QCOMPARE(w.window.height(), normalHeight);
        }
    }

    void comesUpBelowTheTargetFolderOrTheListButton_data() {
        QTest::addColumn<bool>("listing");
        QTest::addColumn<bool>("listCaption");
        QTest::newRow("backup") << false << false;
        QTest::newRow("listing") << true << false;
        QTest::newRow("list button reads text 21") << false << true;
    }

    void comesUpBelowTheTargetFolderOrTheListButton() {
        QFETCH(bool, listing);
        QFETCH(bool, listCaption);
        ReportWindowFixture w;
        w.window.SetListing(listing);
        if (listCaption) w.main.cmdListSubFolders->setText(QString::fromStdString(GetText(21)));
        w.report.Output("short report", true);
        w.window.ShowWindow();

        // The list button is the anchor when listing or when its caption reads text 21; otherwise
        // the target folder box is.
        const QWidget* anchor = listing || listCaption
                                    ? static_cast<QWidget*>(w.main.cmdListSubFolders)
                                    : w.main.txbTargetFolder;
        const int anchorTop = anchor->mapTo(&w.main, QPoint(0, 0)).y();
        // Twips below the anchor's top: 440 under the list button, 720 under the target folder.
        const int offset = listing || listCaption ? 440 : 720;
        const QRect main = w.main.geometry();
        // Main's y, the anchor's y and the offset are added in twips, and only the sum becomes
        // pixels, so the expected value is rounded once.
        QCOMPARE(w.window.geometry().y(), Twips::ToPixels(Twips::FromPixels(main.y()) +
                                                          Twips::FromPixels(anchorTop) + offset));
        // 2000 twips left of the main window, unless that would take it off the screen.
        const int screenRight = w.window.screen()->availableGeometry().right() + 1;
        // For example, if main's x less 2000 twips comes to a negative number, the window sits at
        // x 0. If its frame would pass the screen's right edge, it is pulled back just inside.
        const int expectedLeft =
            std::max(0, std::min(Twips::ToPixels(Twips::FromPixels(main.x()) - 2000),
                                 screenRight - w.window.frameGeometry().width()));
        // One pixel of slack for rounding between twips and pixels.
        QVERIFY(qAbs(w.window.geometry().x() - expectedLeft) <= 1);
        // A short report keeps the normal height of 4500 twips, and the free space and byte count
        // labels stay hidden.
        QCOMPARE(w.window.height(), Twips::ToPixels(4500));
        QVERIFY(w.window.lblFreeSpace->isHidden());
        QVERIFY(w.window.lblBytesCopied->isHidden());
        // The buttons sit in one row below the byte count.
        QCOMPARE(w.window.cmdCancelClose->y(), w.window.cmdCopyToClipboard->y());
        QVERIFY(w.window.cmdCancelClose->y() > w.window.lblBytesCopied->geometry().bottom());
    }

    void longReportEnlargesTheWindow() {
        ReportWindowFixture w;
        w.window.ShowWindow();
        const std::string line(60, 'x');
        for (int i = 0; i < 10; ++i) w.report.Output(line, true);
        // Ten 60-character lines are enough to grow an already shown window to main's height less
        // 1000 twips.
        QCOMPARE(w.window.height(), Twips::ToPixels(Twips::FromPixels(w.main.height()) - 1000));
        const QRect text = w.window.txbText->geometry();
        // The byte count label moves down with the bigger text box rather than being covered by
        // it.
        QVERIFY(w.window.lblBytesCopied->y() > text.bottom());
    }

    // The labels take an operation's texts when window events next run: a
    // question's window, the event pump, or the buttons of its start and end.
    void progressLabelsShowTheLastTextsOnceEventsRun_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("a question's event loop") << 0;
        QTest::newRow("the event pump") << 1;
        QTest::newRow("the buttons set") << 2;
    }

    void progressLabelsShowTheLastTextsOnceEventsRun() {
        QFETCH(int, how);
        ReportWindowFixture w;
        w.window.SetLabel(ProgressLabel::FileName, "first.txt");
        w.window.SetLabel(ProgressLabel::FileName, "second.txt");
        w.window.SetLabel(ProgressLabel::BytesCopied, "Copied: 2 files");
        // The label is shown at once, even while its text waits for events.
        QVERIFY(!w.window.lblFileName->isHidden());
        switch (how) {
            case 0:
                QCoreApplication::processEvents();
                break;
            case 1:
                // A real 25 ms sleep, past the 20 ms spacing, so this PumpEvents does run events.
                QThread::msleep(25);
                w.window.PumpEvents();
                break;
            default:
                // Setting the buttons also brings the labels up to date.
                w.window.SetButtons(RunningButtons("Pause"));
        }
        // Only the last of the two file names is shown.
        QCOMPARE(w.window.lblFileName->text(), QStringLiteral("second.txt"));
        QCOMPARE(w.window.lblBytesCopied->text(), QStringLiteral("Copied: 2 files"));
        // Hiding takes effect at once, without events running.
        w.window.HideLabel(ProgressLabel::FileName);
        QVERIFY(w.window.lblFileName->isHidden());
    }

    void eventsRunAtMostEveryTwentyMilliseconds() {
        ReportWindowFixture w;
        int ran = 0;
        // Posted with zero delay, so it runs the next time events are processed.
        QTimer::singleShot(0, [&] { ++ran; });
        w.window.PumpEvents();
        QCOMPARE(ran, 1);
        QTimer::singleShot(0, [&] { ++ran; });
        w.window.PumpEvents();
        // The second pump comes straight after the first, inside 20 ms, so the posted call waits.
        QCOMPARE(ran, 1);
        // This sleep passes real time, not fake-clock time.
        QThread::msleep(25);
        w.window.PumpEvents();
        QCOMPARE(ran, 2);
    }
};

}  // namespace tarnwell::test

using tarnwell::test::ReportWindowTest;
QTEST_MAIN(ReportWindowTest)
#include "ReportWindowTest.moc"
