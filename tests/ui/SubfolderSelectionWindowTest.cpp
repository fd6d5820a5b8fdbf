// "Select subfolders": one page of boxes paged by the scroll bar, the rows
// that cannot be ticked, the summary, Accept, Cancel and the close box, a
// Cancel while the disk is read, and names that are not valid UTF-8.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <set>

#include "report/NumberFormat.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"
#include "ui/Dialogs.h"
#include "ui/SubfolderSelectionWindow.h"
#include "ui/Twips.h"
#include "ui/support/MainWindowHarness.h"
#include "ui/support/ScopedTestHome.h"
#include "ui/support/SelectSubfoldersSupport.h"

namespace tarnwell::test {
namespace {

// The word "INCLUDED" in this instruction is what makes the summary add a byte total; the plain
// chooser in summaryOfAllRowsAndOfSizesCutShort, whose instruction lacks the word, gets no total.
constexpr char kInstruction[] =
    "Select subfolders of the source folder to be INCLUDED in the backup";

// A source folder and the window that reads it.
struct Chooser {
    // Fixing the number symbols here makes the figures in captions and summaries come out the same
    // whatever an earlier test or the machine set.
    Chooser() {
        SetNumberSymbols({".", ","});
        window.Instruction = kInstruction;
        // Folders are passed with a trailing slash, which is why the fault hooks below can compare
        // against Folder directly and match "/locked/".
        window.Folder = tree.Path("src/");
    }

    // Subfolders s00, s01, ... each holding one one-byte file.
    void MakeSubfolders(int count) {
        // Works for up to 100 subfolders; beyond that the names no longer sort in creation order.
        for (int i = 0; i < count; ++i) {
            // The zero pad keeps name order equal to number order: 7 gives "s07" and 14 gives
            // "s14", so "s07" sorts before "s14" and the rows appear as s00, s01, and so on.
            const std::string name = (i < 10 ? "s0" : "s") + std::to_string(i);
            // One one-byte file per subfolder makes every caption read "1 file and no subfolders,
            // 1 bytes" and adds exactly one byte to the total for each tick.
            tree.WriteFile("src/" + name + "/f", "x");
        }
    }

    // Reads the folder with the window up, outside a modal loop.
    void Read() {
        // The window must be shown before it reads, because the layout checks look at real
        // geometry and visibility.
        window.show();
        // OnActivate is called directly instead of through ShowModally, so the reading finishes
        // and returns here, and the test can look at the rows without a modal loop.
        window.OnActivate();
    }

    QStringList Captions() const {
        QStringList captions;
        // chkSubfolder holds only the boxes of the current page (11 when there are 25 subfolders),
        // so these are the visible rows, not every subfolder.
        for (const QCheckBox* box : window.chkSubfolder) captions << box->text();
        return captions;
    }

    QString Summary() const { return window.lblNumSubfolders->text(); }

    // The members are destroyed in reverse order, so the window goes first while the tree, the
    // scripted dialogs and the test home still exist.
    ScopedTestHome home;
    TempTree tree;
    // Records the message boxes the window raises; closingTheWindow and
    // unreadableSourceClosesTheWindow read them from here.
    ui::DialogScript dialogs;
    ui::SubfolderSelectionWindow window;
};

}  // namespace

// Each slot builds its own Chooser, so no test sees another's folders or ticks.
class SubfolderSelectionWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // A page holds 11 rows; the scroll maximum is the subfolder count minus a page, so 25 - 11 =
    // 14.
    void pageShape_data() {
        QTest::addColumn<int>("subfolders");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("scrollMaximum");  // -1: no scroll bar
        // At value 14 the page shows s14 to s24, the last subfolder in the last row.
        QTest::newRow("25 subfolders") << 25 << 11 << 14;
        QTest::newRow("exactly a page") << 11 << 11 << -1;
        QTest::newRow("3 subfolders") << 3 << 3 << -1;
    }

    // The same checks run for a scrolled list, for an exact page and for a short list.
    void pageShape() {
        QFETCH(int, subfolders);
        QFETCH(int, boxes);
        QFETCH(int, scrollMaximum);
        Chooser c;
        c.MakeSubfolders(subfolders);
        c.Read();
        QVERIFY(!c.window.Reading());
        QCOMPARE(int(c.window.chkSubfolder.size()), boxes);
        // Rows are in name order, so the first box shows s00 whatever the count.
        QCOMPARE(c.Captions().first(), QString("s00 {1 file and no subfolders, 1 bytes}"));
        // The scroll bar appears only when there are more subfolders than one page.
        QCOMPARE(c.window.vsbScrollBar->isVisible(), scrollMaximum >= 0);
        if (scrollMaximum >= 0) {
            QCOMPARE(c.window.vsbScrollBar->minimum(), 0);
            QCOMPARE(c.window.vsbScrollBar->maximum(), scrollMaximum);
        }
        // Every row lies inside picSubfolders, the last one too.
        QVERIFY(c.window.picSubfolders->rect().contains(c.window.chkSubfolder.back()->geometry()));
        // 1400 twips more than the rows, or what the buttons and summary need below them.
        QVERIFY(c.window.height() - c.window.picSubfolders->height() >=
                ui::Twips::ToPixels(1400, &c.window) - 1);
        // The buttons and summary sit below the rows panel and still inside the window.
        QVERIFY(c.window.cmdAccept->y() > c.window.picSubfolders->geometry().bottom());
        QVERIFY(c.window.lblNumSubfolders->geometry().bottom() < c.window.height());
        // The reading label is hidden again once the subfolders are read.
        QVERIFY(c.window.lblReadingDisk->isHidden());
        // Nothing is ticked before the user clicks, so the summary reports no selection.
        QCOMPARE(c.Summary(), QString("No subfolders selected."));
    }

    // A tick belongs to a subfolder, not to the box that showed it when it was clicked.
    void scrollingReusesTheBoxesAndKeepsTicks() {
        Chooser c;
        c.MakeSubfolders(25);
        c.Read();
        // A copy of the pointers, so the test can confirm that scrolling keeps the same widgets.
        const std::vector<QCheckBox*> boxes = c.window.chkSubfolder;
        // Box 1 shows s01 on the first page.
        ClickCheckBox(boxes[1]);
        QVERIFY(boxes[1]->isChecked());

        // Value 14 rewrites the 11 boxes with s14 to s24 instead of creating new ones.
        c.window.vsbScrollBar->setValue(14);
        QCOMPARE(c.window.chkSubfolder, boxes);
        QVERIFY(c.Captions().first().startsWith("s14 {"));
        QVERIFY(c.Captions().last().startsWith("s24 {"));
        // Box 1 now shows s15, which was never ticked, so the box is cleared.
        QVERIFY(!boxes[1]->isChecked());
        ClickCheckBox(boxes[10]);  // s24
        // The off-page tick on s01 still counts: two one-byte subfolders give 2 selected and 2
        // bytes.
        QCOMPARE(c.Summary(), QString("2 selected (of 25).\nA total of 2 bytes."));

        c.window.vsbScrollBar->setValue(0);
        QVERIFY(c.Captions().first().startsWith("s00 {"));
        // Back on the first page, box 1 shows s01 again with its tick.
        QVERIFY(boxes[1]->isChecked());
        QTest::mouseClick(c.window.cmdAccept, Qt::LeftButton);
        // The result lists the ticked names in row order, each followed by CR LF.
        QCOMPARE(c.window.ResultText, std::string("s01\r\ns24\r\n"));
    }

    void rowWidthsFollowTheirCaptions() {
        Chooser c;
        c.tree.WriteFile("src/a/f", "x");
        c.tree.WriteFile("src/" + std::string(200, 'n') + "/f", "x");
        c.Read();
        // The caption for the one-letter folder is short, so the row can keep its own width.
        const QString shortCaption = "a {1 file and no subfolders, 1 bytes}";
        QCOMPARE(c.Captions().first(), shortCaption);
        // 150 twips a character and 500 more, or what the caption needs in the window's font.
        QVERIFY(c.window.chkSubfolder[0]->width() >=
                ui::Twips::ToPixels(150 * int(shortCaption.size()) + 500, &c.window) - 1);
        // The row is also never narrower than Qt's own size hint for the caption.
        QVERIFY(c.window.chkSubfolder[0]->width() >= c.window.chkSubfolder[0]->sizeHint().width());
        // The 200-character name cannot fit, so its row is cut to the panel width less 300 twips;
        // the value goes through twips and back because the window computes it that way.
        const int widest = ui::Twips::FromPixels(c.window.picSubfolders->width(), &c.window) - 300;
        QCOMPARE(c.window.chkSubfolder[1]->width(), ui::Twips::ToPixels(widest, &c.window));
    }

    void rowsThatCannotBeTicked() {
        Chooser c;
        c.MakeSubfolders(4);
        // An empty subfolder has nothing to back up, so its row cannot be ticked.
        c.tree.MakeFolder("src/empty");
        c.tree.WriteFile("src/locked/f", "x");
        // With the target inside the source, the target's own row cannot be ticked by a click.
        c.window.TargetFolder = c.tree.Path("src/s02/");
        {
            // Returning EACCES for the opening of "locked" makes that one folder unreadable;
            // returning 0 lets every other call through.
            const FileFaultScope refused([](FileCall call, const std::string& path) {
                return call == FileCall::OpenFolder && path.ends_with("/locked/") ? EACCES : 0;
            });
            // The fault scope ends at the closing brace, so only this reading sees the refusal.
            c.Read();
        }
        // Rows sort by name, so "empty" and "locked" come before s00; an unreadable folder shows
        // the system's error text in place of its sizes.
        QCOMPARE(c.Captions(),
                 QStringList({"empty {no files and no subfolders}", "locked {Permission denied}",
                              "s00 {1 file and no subfolders, 1 bytes}",
                              "s01 {1 file and no subfolders, 1 bytes}",
                              "s02 {1 file and no subfolders, 1 bytes}",
                              "s03 {1 file and no subfolders, 1 bytes}"}));
        // Clicking each of the three rows leaves it unticked.
        for (const char* name : {"empty", "locked", "s02"}) {
            ClickCheckBox(SubfolderBox(c.window, name));
            QVERIFY2(!SubfolderBox(c.window, name)->isChecked(), name);
        }
        QCOMPARE(c.Summary(), QString("No subfolders selected."));

        // "Select all" takes the target's row too; only the two above stay out.
        QTest::mouseClick(c.window.cmdSelectDeselectAllSubfolders[1], Qt::LeftButton);
        // "Select all" ticks s00 to s03, target included, but skips "empty" and "locked": 4 of 6
        // rows and 4 bytes.
        QCOMPARE(c.Summary(), QString("4 selected (of 6).\nA total of 4 bytes."));
        QVERIFY(!SubfolderBox(c.window, "empty")->isChecked() &&
                !SubfolderBox(c.window, "locked")->isChecked());
        QVERIFY(SubfolderBox(c.window, "s02")->isChecked());
        // Index 0 is "Deselect all", which clears every box, the target's too.
        QTest::mouseClick(c.window.cmdSelectDeselectAllSubfolders[0], Qt::LeftButton);
        QCOMPARE(c.Summary(), QString("No subfolders selected."));
        for (const QCheckBox* box : c.window.chkSubfolder) QVERIFY(!box->isChecked());
    }

    void summaryOfAllRowsAndOfSizesCutShort() {
        Chooser c;
        c.MakeSubfolders(2);
        // The 250 one-byte files lie one level down, inside big/inner.
        for (int i = 0; i < 250; ++i) c.tree.WriteFile("src/big/inner/f" + std::to_string(i), "x");
        c.Read();
        ClickCheckBox(SubfolderBox(c.window, "big"));
        // Although 250 bytes lie below, the summary says "over 200", so the sizing was cut short
        // and marked with "over".
        QCOMPARE(c.Summary(), QString("One subfolder selected.\nA total of over 200 bytes."));
        QTest::mouseClick(c.window.cmdSelectDeselectAllSubfolders[1], Qt::LeftButton);
        // 200 + 1 + 1 = 202, still "over" because one part was cut short.
        QCOMPARE(c.Summary(), QString("All 3 subfolders selected.\nA total of over 202 bytes."));

        // Without "included" in the instruction there is no total.
        Chooser plain;
        plain.MakeSubfolders(2);
        plain.window.Instruction = "Select subfolders";
        plain.Read();
        QTest::mouseClick(plain.window.cmdSelectDeselectAllSubfolders[1], Qt::LeftButton);
        QCOMPARE(plain.Summary(), QString("All 2 subfolders selected."));
    }

    // Accept returns a, b and C (b and C ticked at start, a by the click) with the spelling on
    // disk; the close box returns nothing and raises one message.
    void closingTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("messages");
        QTest::newRow("accept") << "accept" << true << "a\r\nb\r\nC\r\n" << 0;
        QTest::newRow("cancel") << "cancel" << false << "" << 0;
        QTest::newRow("close box") << "close" << false << "" << 1;
    }

    void closingTheWindow() {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        QFETCH(int, messages);
        Chooser c;
        for (const char* name : {"a", "b", "C", "d"})
            c.tree.WriteFile(std::string("src/") + name + "/f", "x");
        c.window.IncludedText = "B\r\nc";  // matched without regard to case
        QStringList ticked;
        // The callback runs inside ShowModally's loop once the rows are up; it must close the
        // window, or ShowModally would not return.
        WhenSubfoldersRead([&](ui::SubfolderSelectionWindow&) {
            for (const QCheckBox* box : c.window.chkSubfolder)
                if (box->isChecked()) ticked << box->text().left(1);
            ClickCheckBox(SubfolderBox(c.window, "a"));
            if (how == "accept") QTest::mouseClick(c.window.cmdAccept, Qt::LeftButton);
            if (how == "cancel") QTest::mouseClick(c.window.cmdCancel, Qt::LeftButton);
            if (how == "close") c.window.close();
        });
        // Returns only after the window has closed by one of the three routes.
        c.window.ShowModally();
        // "B" and "c" in IncludedText ticked b and C before the click on a.
        QCOMPARE(ticked, QStringList({"b", "C"}));
        QVERIFY(!c.window.isVisible());
        QCOMPARE(c.window.Accepted, accepted);
        QCOMPARE(QString::fromStdString(c.window.ResultText), result);
        // All rows are released when the window closes, whatever the route.
        QVERIFY(c.window.chkSubfolder.empty());
        QCOMPARE(int(c.dialogs.messages.size()), messages);
        if (messages > 0) {
            QCOMPARE(
                c.dialogs.messages[0].text,
                std::string("Please exit this window only by clicking on 'Accept' or 'Cancel'."));
            QCOMPARE(c.dialogs.messages[0].title, std::string("Select Folders"));
        }
    }

    void cancelWhileTheDiskIsRead() {
        Chooser c;
        c.MakeSubfolders(25);
        // The clicks are queued while a subfolder is read: only a reading that
        // lets events run sees them. Accept is ignored until the rows are up.
        std::set<std::string> opened;
        QString progress;
        // The hook sees every folder the window opens; the source folder itself is skipped, so
        // only subfolders are counted.
        const FileFaultScope watch([&](FileCall call, const std::string& path) {
            if (call != FileCall::OpenFolder || path == c.window.Folder) return 0;
            // A subfolder opened twice counts only once.
            if (!opened.insert(path).second) return 0;
            // Opening the second subfolder queues a click on Accept, and opening the third queues
            // a click on Cancel.
            QPushButton* button = opened.size() == 2   ? c.window.cmdAccept
                                  : opened.size() == 3 ? c.window.cmdCancel
                                                       : nullptr;
            if (button) {
                // The timer fires only when the reading lets events run; it records the progress
                // label as it stood at that moment.
                QTimer::singleShot(0, button, [&, button] {
                    progress = c.window.lblReadingDisk->text();
                    QTest::mouseClick(button, Qt::LeftButton);
                });
            }
            // No call is refused: this hook only watches.
            return 0;
        });
        c.window.ShowModally();
        QVERIFY(!c.window.isVisible());
        QVERIFY(!c.window.Accepted);
        // Exactly three subfolders were opened, so Cancel stopped the reading before a fourth.
        QCOMPARE(opened.size(), std::size_t{3});
        // Cancel's timer runs last, so this is the label as Cancel found it.
        QCOMPARE(progress, QString("Reading disk . . . . . ."));
        QVERIFY(c.window.chkSubfolder.empty());
    }

    void unreadableSourceClosesTheWindow() {
        Chooser c;
        // The folder does not exist, so reading fails before any rows appear.
        c.window.Folder = c.tree.Path("missing/");
        c.window.ShowModally();
        QVERIFY(!c.window.Accepted);
        QVERIFY(!c.window.isVisible());
        QCOMPARE(c.dialogs.messages.size(), std::size_t{1});
        // The message carries the system's text for the missing folder.
        QCOMPARE(c.dialogs.messages[0].text, std::string("No such file or directory"));
        QCOMPARE(c.dialogs.messages[0].title, std::string("Select subfolders"));
        QCOMPARE(c.dialogs.messages[0].icon, MessageIcon::Exclamation);
    }

    void namesAreShownReadablyAndHandedBackByteForByte() {
        Chooser c;
        const std::string latin1 = "caf\xE9";  // not valid UTF-8
        c.tree.WriteFile("src/" + latin1 + "/menu", "x");
        c.tree.WriteFile("src/Tom & Jerry/f", "x");
        // The raw bytes in IncludedText still match the folder name, so that row starts ticked.
        c.window.IncludedText = latin1;
        c.Read();
        // The invalid byte is shown as U+FFFD; the ampersand is doubled so the check box shows it
        // instead of taking it as a mnemonic.
        QCOMPARE(c.Captions(),
                 QStringList({QString::fromUtf8("caf\uFFFD {1 file and no subfolders, 1 bytes}"),
                              "Tom && Jerry {1 file and no subfolders, 1 bytes}"}));
        QVERIFY(c.window.chkSubfolder[0]->isChecked());
        ClickCheckBox(c.window.chkSubfolder[1]);
        QTest::mouseClick(c.window.cmdAccept, Qt::LeftButton);
        // The result gives back the name's original bytes and a single ampersand.
        QCOMPARE(c.window.ResultText, latin1 + "\r\nTom & Jerry\r\n");
    }
};

}  // namespace tarnwell::test

using tarnwell::test::SubfolderSelectionWindowTest;
QTEST_MAIN(SubfolderSelectionWindowTest)
#include "SubfolderSelectionWindowTest.moc"
