// The help viewer: the text limit with its notes, read failures, size and layout.

#include <QApplication>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "setup/ProgramText.h"
#include "support/TempTree.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindow.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

using namespace tarnwell;
using namespace tarnwell::ui;

namespace {

// The viewer places these notes around a cut text; the checks strip them off to recover the kept
// part of the file.
const QString kHeadNote =
    "NOTE: This file is too large to display entirely in this textbox.\n"
    "To view the entire contents of the file load it into NotePad,\n"
    "WordPad or some other text editor.\n\n";
const QString kTailNote = "NOTE: Entire contents of file have not been displayed.\n";

// A text of `length` characters, lines of digits, different at every position
// so that a wrong cut shows.
std::string SampleText(int length) {
    std::string text;
    for (int line = 0; static_cast<int>(text.size()) < length; ++line) {
        text += "line " + std::to_string(line) + "\n";
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(LoadProgramText(TARNWELL_SOURCE_DIR "/data", "tnw.dat").ok); }

    void textLimit_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("whole");
        QTest::newRow("one character") << 1 << true;
        // The boundary lies between these rows: 65529 characters are shown whole, while 65530 are
        // already cut.
        QTest::newRow("one below the limit") << 65529 << true;
        QTest::newRow("at the limit") << 65530 << false;
        QTest::newRow("far over the limit") << 300000 << false;
    }

    void textLimit() {
        QFETCH(int, length);
        QFETCH(bool, whole);
        test::TempTree tree;
        HelpWindow viewer;
        viewer.SetFilePath(tree.WriteFile("help.txt", SampleText(length)));
        viewer.show();
        // Loading is triggered explicitly through OnActivate after the window is shown.
        viewer.OnActivate();
        QVERIFY(viewer.IsLoaded());
        const QString shown = viewer.txbText1->toPlainText();
        const QString text = QString::fromStdString(SampleText(length));
        if (whole) {
            QCOMPARE(shown, text);
            return;
        }
        QVERIFY(shown.size() <= HelpWindow::kTextLimit);
        QVERIFY(shown.startsWith(kHeadNote));
        QVERIFY(shown.endsWith("\n\n" + kTailNote));
        // The kept part lies between the head note and the blank line before the tail note; the 2
        // accounts for those two newlines.
        const QString kept =
            shown.mid(kHeadNote.size(), shown.size() - kHeadNote.size() - 2 - kTailNote.size());
        // More than 65000 kept characters shows that the cut falls near the limit and not at some
        // much smaller size.
        QVERIFY(kept.size() > 65000);
        // The kept text must be an exact prefix of the file.
        QCOMPARE(kept, text.left(kept.size()));
        // The cursor is placed at the start, so the view opens at the top.
        QCOMPARE(viewer.txbText1->textCursor().position(), 0);
    }

    void cutKeepsCharactersWhole() {
        // A character outside the basic plane takes two units; the cut must not split it.
        const int kept = HelpWindow::kTextLimit - kHeadNote.size() - 2 - kTailNote.size();
        // kept is the number of file units that fit between the notes. With kept - 1 a's, the
        // two-unit character occupies units kept - 1 and kept, so a cut at exactly kept would
        // split it.
        const QString text =
            QString(kept - 1, 'a') + QString::fromUtf8("\xF0\x9F\x92\xBE") + QString(1000, 'b');
        const QString shown = HelpWindow::TextToShow(text);
        QVERIFY(shown.size() <= HelpWindow::kTextLimit);
        // The text ends in a's directly before the notes, so the whole character was dropped
        // rather than half of it.
        QVERIFY(shown.endsWith(QString(10, 'a') + "\n\n" + kTailNote));
    }

    void windowsLineEndsShowAsLines() {
        test::TempTree tree;
        HelpWindow viewer;
        // The file is written in binary, so "\r\n" reaches the viewer unchanged; the viewer must
        // show two plain lines with no stray carriage returns.
        viewer.SetFilePath(tree.WriteFile("help.txt", "first\r\nsecond\r\n"));
        viewer.show();
        viewer.OnActivate();
        QCOMPARE(viewer.txbText1->toPlainText(), QString("first\nsecond\n"));
    }

    void readFailures_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // An empty file and a missing one fail differently: only the missing file's message
        // carries the system error number and text.
        QTest::newRow("empty file") << true << "File is empty!"
                                    << "Error";
        QTest::newRow("missing file") << false << "Error 2.  No such file or directory"
                                      << "Error reading file";
    }

    void readFailures() {
        QFETCH(bool, exists);
        QFETCH(QString, text);
        QFETCH(QString, title);
        test::TempTree tree;
        // The checks below read the message boxes recorded in script.messages.
        DialogScript script;
        HelpWindow viewer;
        viewer.SetFilePath(exists ? tree.WriteFile("help.txt", "") : tree.Path("missing.txt"));
        viewer.show();
        viewer.OnActivate();
        // A failed read leaves the viewer hidden and not loaded.
        QVERIFY(!viewer.isVisible());
        QVERIFY(!viewer.IsLoaded());
        QVERIFY(!script.messages.empty());
        const Message& message = script.messages.back();
        QCOMPARE(QString::fromStdString(message.text), text);
        QCOMPARE(QString::fromStdString(message.title), title);
        QCOMPARE(message.icon, MessageIcon::Exclamation);
        QCOMPARE(message.buttons, MessageButtons::Ok);
    }

    void neverSmallerThanTheMinimum() {
        HelpWindow viewer;
        viewer.show();
        // A resize below the minimum is held at 4000 by 3000 twips, converted at the viewer's own
        // resolution.
        viewer.resize(10, 10);
        QCOMPARE(viewer.width(), Twips::ToPixels(4000, &viewer));
        QCOMPARE(viewer.height(), Twips::ToPixels(3000, &viewer));
    }

    void layoutFollowsTheSize() {
        HelpWindow viewer;
        viewer.show();
        // Two sizes are tried so that the check covers a layout that stretches, not one with fixed
        // positions.
        for (const QSize size : {QSize(Twips::ToPixels(9000), Twips::ToPixels(6000)),
                                 QSize(Twips::ToPixels(12000), Twips::ToPixels(9000))}) {
            viewer.resize(size);
            viewer.layout()->activate();
            const QRect text = viewer.txbText1->geometry();
            const QRect button = viewer.cmdClose->geometry();
            // The text takes the window but for its margins, the button centred below it.
            QVERIFY(text.width() >= viewer.width() - Twips::ToPixels(400));
            QVERIFY(text.height() >= viewer.height() - Twips::ToPixels(1200));
            QVERIFY(button.top() > text.bottom());
            QVERIFY(button.bottom() < viewer.height());
            // Within one pixel, because halving an odd width rounds.
            QVERIFY(qAbs(button.center().x() - viewer.width() / 2) <= 1);
        }
    }

    void escapeAndEnterClose_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void escapeAndEnterClose() {
        QFETCH(int, key);
        QWidget main;
        main.show();
        HelpWindow viewer(&main);
        viewer.ShowHelp(&main);
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        // The key goes to the text box, yet the window must still close.
        QTest::keyClick(viewer.txbText1, Qt::Key(key));
        QVERIFY(viewer.isHidden());
    }

    void helpOpensOverTheMainWindowAndCloses() {
        QWidget main;
        main.setGeometry(100, 80, 900, 700);
        main.show();
        HelpWindow viewer(&main);
        // Starting minimised checks that ShowHelp restores the window as well as raising it.
        viewer.showMinimized();
        viewer.ShowHelp(&main);
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        QVERIFY(!viewer.isMinimized());
        QCOMPARE(viewer.windowTitle(), QString("Help"));
        QVERIFY(QString::fromStdString(viewer.FilePath()).endsWith("/tnw_help.txt"));
        const QRect frame = main.frameGeometry();
        // The viewer's frame starts 100 twips right of and 380 below the main frame; its client
        // area is 200 twips narrower and 480 shorter than that frame.
        QCOMPARE(viewer.frameGeometry().topLeft(),
                 frame.topLeft() + QPoint(Twips::ToPixels(100), Twips::ToPixels(380)));
        QCOMPARE(viewer.width(), frame.width() - Twips::ToPixels(200));
        QCOMPARE(viewer.height(), frame.height() - Twips::ToPixels(480));

        QVERIFY(viewer.IsLoaded());
        QVERIFY(viewer.txbText1->isReadOnly());
        QVERIFY(viewer.txbText1->toPlainText().contains("Back up new and modified"));
        // The Close caption comes from program text 184 and is compared after PlainCaption.
        QCOMPARE(ui::PlainCaption(viewer.cmdClose->text()), QString::fromStdString(GetText(184)));
        // This prevents the comparison above from passing when both sides are empty.
        QVERIFY(!ui::PlainCaption(viewer.cmdClose->text()).isEmpty());

        QTest::mouseClick(viewer.cmdClose, Qt::LeftButton);
        QVERIFY(!viewer.isVisible());
        // Closing the help leaves its owner window open.
        QVERIFY(main.isVisible());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
