// The pop-up message: modal until its time runs out or it is clicked.

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "ui/PopUpWindow.h"
#include "ui/Twips.h"

using namespace tarnwell::ui;

namespace {

// What the pop-up looked like while its caller was waiting.
struct Seen {
    bool visible = false;
    bool modal = false;
    bool timerRunning = false;
    QString text;
    QRect geometry;
};

}  // namespace

class PopUpWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test: a shown main window at a fixed place, and a new pop-up given main as
    // its parent.
    void init() {
        main = std::make_unique<QWidget>();
        main->setGeometry(120, 90, 600, 400);
        main->show();
        popUp = std::make_unique<PopUpWindow>(main.get());
    }
    // Releases in the reverse of init's order, so the pop-up goes before the main window it was
    // given.
    void cleanup() {
        popUp.reset();
        main.reset();
    }

    void clickClosesItAtOnce() {
        Seen seen;
        // The call below blocks while the pop-up is up. This timer fires inside that wait, looks
        // at the pop-up, then clicks the message.
        QTimer::singleShot(50, this, [&] {
            seen = Look();
            QTest::mouseClick(popUp->lblMessage, Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        // Going by the checks below, the arguments are: width 6000 and height 1000 twips, a 60000
        // ms interval, and a place 1500 twips down and 300 across from main's frame corner.
        popUp->PopUpInForm2(main.get(), "\nThis computer will shut down.", 6000, 1000, 60000, 1500,
                            300);
        // Far under the 60000 ms interval, so the click, not the timer, ended the wait.
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(seen.visible);
        QVERIFY(seen.modal);
        QVERIFY(seen.timerRunning);
        QCOMPARE(seen.text, QString("\nThis computer will shut down."));
        QCOMPARE(seen.geometry.topLeft(), main->frameGeometry().topLeft() +
                                              QPoint(Twips::ToPixels(300), Twips::ToPixels(1500)));
        QCOMPARE(seen.geometry.size(), QSize(Twips::ToPixels(6000), Twips::ToPixels(1000)));
        QVERIFY(!popUp->isVisible());
        QVERIFY(!popUp->Timer1->isActive());
    }

    void timerClosesIt() {
        Seen seen;
        QTimer::singleShot(10, this, [&] { seen = Look(); });
        QElapsedTimer clock;
        clock.start();
        // The interval is 150 ms; the 140 ms floor leaves 10 ms for coarse timers.
        popUp->PopUpInForm(main.get(), "Setup saved", 3000, 500, 150, 0, 0);
        QVERIFY(clock.elapsed() >= 140);
        QVERIFY(seen.visible);
        QVERIFY(!popUp->isVisible());
        // Shown again, it waits its whole time once more.
        clock.restart();
        // The second call again waits about 150 ms, so nothing carries over from the first
        // showing.
        popUp->PopUp2("Setup saved", 3000, 500, 150, 0, 0);
        QVERIFY(clock.elapsed() >= 140);
    }

    void centredInTheMainWindow() {
        Seen seen;
        QTimer::singleShot(20, this, [&] {
            seen = Look();
            QTest::mouseClick(popUp->lblMessage, Qt::LeftButton);
        });
        popUp->PopUpCenter("Setup saved", 3000, 1000, 60000);
        const QRect frame = main->frameGeometry();
        // The centres may differ by one pixel when the pop-up and frame sizes differ by an odd
        // number.
        QVERIFY(qAbs(seen.geometry.center().x() - frame.center().x()) <= 1);
        QVERIFY(qAbs(seen.geometry.center().y() - frame.center().y()) <= 1);
    }

    void withoutIntervalItWaitsForAClick() {
        Seen early;
        bool clicked = false;
        QTimer::singleShot(200, this, [&] {
            early = Look();
            clicked = true;
            QTest::mouseClick(popUp->lblMessage, Qt::LeftButton);
        });
        // With interval 0 the timer never starts. The call returns only once the 200 ms timer has
        // clicked; had it returned earlier, clicked would still be false.
        popUp->PopUp("Click me", 3000, 500, 0, 0, 0);
        QVERIFY(clicked);
        QVERIFY(early.visible);
        QVERIFY(!early.timerRunning);
    }

  private:
    Seen Look() const {
        // Values in the order of Seen's fields.
        return {popUp->isVisible(), popUp->isModal(), popUp->Timer1->isActive(),
                popUp->lblMessage->text(), popUp->frameGeometry()};
    }

    std::unique_ptr<QWidget> main;
    std::unique_ptr<PopUpWindow> popUp;
};

QTEST_MAIN(PopUpWindowTest)
#include "PopUpWindowTest.moc"
