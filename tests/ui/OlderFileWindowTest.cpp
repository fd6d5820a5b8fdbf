// The older-file decision window: its four answers, Confirm untouched on the
// first showing, the previous answer kept, and the close box.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "ui/OlderFileWindow.h"
#include "ui/support/MainWindowStandIn.h"
#include "ui/support/ScopedTestHome.h"

namespace tarnwell::test {
namespace {

// Passed to every Ask and compared with what the window showed while it was up, so the test proves
// Ask puts both strings on screen.
const QString kTitle = QStringLiteral("Current file is older than backup file");
const QString kText = QStringLiteral("a.txt is older.\n\nHow do you wish to proceed?");

// Members are built in declaration order, so the test home exists and reportWindow is built before
// the window that is given it as parent.
struct Decision {
    ScopedTestHome home;
    QWidget reportWindow;
    ui::OlderFileWindow window{&reportWindow};
    QString shownTitle;
    QString shownText;

    // Ask blocks in the window's own event loop. The zero-delay timer fires inside that loop,
    // records the title and intro, clicks option when given and then Confirm, which makes Ask
    // return. With nullptr only Confirm is clicked, so the answer is whatever option the window
    // came up with.
    OlderFileAnswer AskClicking(QRadioButton* option) {
        QTimer::singleShot(0, &window, [this, option] {
            shownTitle = window.windowTitle();
            shownText = window.lblIntro->text();
            if (option != nullptr) ClickOption(option);
            QTest::mouseClick(window.cmdConfirm, Qt::LeftButton);
        });
        return window.Ask(kTitle, kText);
    }
};

}  // namespace

class OlderFileWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void answers_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("answer");
        QTest::newRow("copy") << 0 << int(OlderFileAnswer::Copy);
        QTest::newRow("skip") << 1 << int(OlderFileAnswer::Skip);
        QTest::newRow("copy and disable") << 2 << int(OlderFileAnswer::CopyAndDisable);
        QTest::newRow("cancel") << 3 << int(OlderFileAnswer::Cancel);
        // -1 clicks nothing: on a fresh window, Confirm alone is expected to give Cancel.
        QTest::newRow("confirm untouched the first time") << -1 << int(OlderFileAnswer::Cancel);
    }

    // A fresh Decision per row, so every row sees the window's first showing.
    void answers() {
        QFETCH(int, option);
        QFETCH(int, answer);
        Decision w;
        QRadioButton* const options[] = {w.window.optCopyFile, w.window.optSkip,
                                         w.window.optCopyAndDisable, w.window.optCancel};
        // The option column indexes options above in this order; -1 becomes nullptr.
        QCOMPARE(w.AskClicking(option < 0 ? nullptr : options[option]),
                 static_cast<OlderFileAnswer>(answer));
        QCOMPARE(w.shownTitle, kTitle);
        QCOMPARE(w.shownText, kText);
        QVERIFY(!w.window.isVisible());
    }

    void laterQuestionStartsWithThePreviousAnswer() {
        Decision w;
        QCOMPARE(w.AskClicking(w.window.optSkip), OlderFileAnswer::Skip);
        // Confirm alone on the second showing gives Skip again, so the earlier answer is the one
        // left selected.
        QCOMPARE(w.AskClicking(nullptr), OlderFileAnswer::Skip);
    }

    void closeBoxCancels() {
        Decision w;
        QCOMPARE(w.AskClicking(w.window.optCopyFile), OlderFileAnswer::Copy);
        // A previous Copy answer is in place, yet closing the window makes Ask return Cancel.
        QTimer::singleShot(0, &w.window, [&] { w.window.close(); });
        QCOMPARE(w.window.Ask(kTitle, kText), OlderFileAnswer::Cancel);
    }

    void controlsInTheirOrderInTheDesktopsFont() {
        Decision w;
        const QList<QWidget*> expected{w.window.optCopyAndDisable, w.window.optCancel,
                                       w.window.optSkip,           w.window.cmdConfirm,
                                       w.window.optCopyFile,       w.window.lblIntro};
        // Direct children come back in the order of the window's child list, so this pins that
        // order. Each control must also use the application's font family.
        QCOMPARE(w.window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly), expected);
        for (QWidget* control : expected)
            QCOMPARE(control->font().family(), QApplication::font().family());
    }
};

}  // namespace tarnwell::test

using tarnwell::test::OlderFileWindowTest;
QTEST_MAIN(OlderFileWindowTest)
#include "OlderFileWindowTest.moc"
