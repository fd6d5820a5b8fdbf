// The confirmation window in its backup form: Yes, No and the close box, and
// the question for each kind of backup.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "ui/ConfirmationWindow.h"
#include "ui/Twips.h"
#include "ui/support/MainWindowStandIn.h"
#include "ui/support/ScopedTestHome.h"

namespace tarnwell::test {

// Each row runs ConfirmationWindow::Ask with one backup kind and one way of answering, then checks
// the returned answer, the question text and the window's state.
class ConfirmationWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Questions are looked up by id in tnw.dat, so the program text must be loaded before any row
    // runs.
    void initTestCase() { QVERIFY(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok); }

    void answers_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("action");  // 0 Yes, 1 No, 2 close box
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("questionId");
        const int all = int(OperationKind::BackupAllFiles);
        const int modified = int(OperationKind::BackupModifiedFiles);
        // 134 and 135 are program-text ids passed to GetText; each row checks that the question
        // matches its kind.
        QTest::newRow("all files, yes") << all << 0 << true << 134;
        QTest::newRow("all files, no") << all << 1 << false << 134;
        QTest::newRow("new and modified, yes") << modified << 0 << true << 135;
        QTest::newRow("new and modified, close box") << modified << 2 << false << 135;
    }

    void answers() {
        QFETCH(int, kind);
        QFETCH(int, action);
        QFETCH(bool, confirmed);
        QFETCH(int, questionId);
        ScopedTestHome home;
        MainWindowStandIn main;
        ui::ConfirmationWindow window(&main);
        QString question;
        QWidget* focused = nullptr;
        bool warningHidden = false;
        int width = 0;
        // Ask returns only once the window is answered, so the reads and the click are queued on a
        // zero-delay timer that fires inside Ask's own event loop.
        QTimer::singleShot(0, &window, [&] {
            question = window.lblPerformOperation->text();
            focused = window.focusWidget();
            warningHidden = window.lblDeletionWarning->isHidden();
            width = window.width();
            if (action == 0) QTest::mouseClick(window.cmdYes, Qt::LeftButton);
            if (action == 1) QTest::mouseClick(window.cmdNo, Qt::LeftButton);
            // Closing through the close box must count as a No.
            if (action == 2) window.close();
        });
        // A default Setup is passed, so here the kind alone selects the question.
        QCOMPARE(window.Ask(static_cast<OperationKind>(kind), tarnwell::Setup{}), confirmed);

        QCOMPARE(window.windowTitle(), QStringLiteral("Confirm operation"));
        QCOMPARE(question, QString::fromStdString(GetText(questionId)));
        QCOMPARE(window.lblDescr->text(),
                 QStringLiteral("Please check the settings above carefully before proceeding."));
        QVERIFY(warningHidden);
        // 6500 twips, converted to pixels at the screen's resolution.
        QCOMPARE(width, ui::Twips::ToPixels(6500));
        QCOMPARE(focused, static_cast<QWidget*>(window.cmdYes));
        // Whatever the answer, Ask hides the window before it returns.
        QVERIFY(!window.isVisible());
    }
};

}  // namespace tarnwell::test

using tarnwell::test::ConfirmationWindowTest;
QTEST_MAIN(ConfirmationWindowTest)
#include "ConfirmationWindowTest.moc"
