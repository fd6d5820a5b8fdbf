// "Report file options": the four answers, Confirm taking the option shown
// selected (also when an earlier answer left it so), and the close box.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "ui/Dialogs.h"
#include "ui/ReportFileOptionsWindow.h"
#include "ui/support/MainWindowStandIn.h"
#include "ui/support/ScopedTestHome.h"

namespace tarnwell::test {
namespace {

struct Options {
    ScopedTestHome home;
    MainWindowStandIn main;
    ui::ReportFileOptionsWindow window{&main};

    // Asks, and while the window is up clicks `option` (when given) and Confirm.
    ReportFileAnswer AskClicking(QRadioButton* option) {
        // Fires inside Ask's modal wait: it clicks the option when given, then Confirm, which ends
        // the wait.
        QTimer::singleShot(0, &window, [this, option] {
            if (option != nullptr) ClickOption(option);
            QTest::mouseClick(window.cmdConfirm, Qt::LeftButton);
        });
        return window.Ask();
    }
};

}  // namespace

class ReportFileOptionsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void answers_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("answer");
        // -1 clicks nothing, so this row checks that the window comes up with Overwrite selected;
        // index 0 has no row of its own.
        QTest::newRow("overwrite, as it opens") << -1 << int(ReportFileAnswer::Overwrite);
        QTest::newRow("append") << 1 << int(ReportFileAnswer::Append);
        QTest::newRow("disable output") << 2 << int(ReportFileAnswer::DisableOutput);
        QTest::newRow("cancel") << 3 << int(ReportFileAnswer::Cancel);
    }

    void answers() {
        QFETCH(int, option);
        QFETCH(int, answer);
        Options w;
        QRadioButton* const options[] = {w.window.optOverwrite, w.window.optAppend,
                                         w.window.optDisableReport, w.window.optCancel};
        // Its messages are checked empty afterwards: answering brings up no further message box.
        ui::DialogScript script;
        QCOMPARE(w.AskClicking(option < 0 ? nullptr : options[option]),
                 static_cast<ReportFileAnswer>(answer));
        QVERIFY(script.messages.empty());
        QVERIFY(!w.window.isVisible());
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Report file options"));
        QCOMPARE(w.window.lblIntro->text(),
                 QStringLiteral("The specified report file already exists.  Do you wish to:"));
    }

    // Unlike the older-file window, whose next showing keeps the last answer, this window starts
    // from Overwrite each time.
    void confirmTakesTheOptionShownSelectedEveryTime() {
        Options w;
        ui::DialogScript script;
        QCOMPARE(w.AskClicking(nullptr), ReportFileAnswer::Overwrite);
        // Shown again with Overwrite still selected: Confirm alone answers it.
        QCOMPARE(w.AskClicking(nullptr), ReportFileAnswer::Overwrite);
        QCOMPARE(w.AskClicking(w.window.optAppend), ReportFileAnswer::Append);
        // After Append the window comes up with Overwrite selected again.
        QCOMPARE(w.AskClicking(nullptr), ReportFileAnswer::Overwrite);
        QVERIFY(w.window.optOverwrite->isChecked());
        QVERIFY(script.messages.empty());
    }

    void closeBoxCancels() {
        Options w;
        QTimer::singleShot(0, &w.window, [&] { w.window.close(); });
        // The close box ends the wait with Cancel and leaves the window hidden.
        QCOMPARE(w.window.Ask(), ReportFileAnswer::Cancel);
        QVERIFY(!w.window.isVisible());
    }

    // The window's corner goes at main's client top-left plus the pause checkbox's x plus one, and
    // the target folder's y, both taken in main's coordinates. For example, main at (100, 50), the
    // checkbox at x 200 and the target folder at y 80 give (301, 130).
    void standsBesideThePauseOptionLevelWithTheTargetFolder() {
        Options w;
        QPoint shownAt;
        QTimer::singleShot(0, &w.window, [&] {
            shownAt = w.window.geometry().topLeft();
            w.window.close();
        });
        // The answer is ignored; only the place recorded while the window was up matters.
        w.window.Ask();
        const QPoint pause = w.main.chkPauseAfterFirstCopy->mapTo(&w.main, QPoint(0, 0));
        const QPoint target = w.main.txbTargetFolder->mapTo(&w.main, QPoint(0, 0));
        const QPoint main = w.main.geometry().topLeft();
        QCOMPARE(shownAt, QPoint(main.x() + pause.x() + 1, main.y() + target.y()));
    }
};

}  // namespace tarnwell::test

using tarnwell::test::ReportFileOptionsWindowTest;
QTEST_MAIN(ReportFileOptionsWindowTest)
#include "ReportFileOptionsWindowTest.moc"
