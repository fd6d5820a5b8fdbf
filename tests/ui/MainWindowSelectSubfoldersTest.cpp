// "Select included subfolders" on the main window: the window it opens, where
// it stands, and what Accept, Cancel and the close box leave in the setup.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

#include "ui/MainWindowPlaces.h"
#include "ui/SubfolderSelectionWindow.h"
#include "ui/support/MainWindowHarness.h"
#include "ui/support/SelectSubfoldersSupport.h"

namespace tarnwell::test {
namespace {

// Collects the texts in list order, so the comparisons check the order as well as the contents.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// A source with the subfolders a, b, C and d (d holding a subfolder of its
// own), b included, and a target beside it.
struct SourceWithSubfolders {
    // C is capitalised so that the order of the accepted list can be checked.
    SourceWithSubfolders() {
        for (const char* name : {"a", "b", "C"})
            tree.WriteFile(std::string("src/") + name + "/f", "x");
        // d has a subfolder of its own, yet the totals below count only the four top subfolders.
        tree.WriteFile("src/d/inner/f", "x");
        Setup kept;
        kept.SourceFolder = tree.Path("src/");
        kept.TargetFolder = tree.MakeFolder("tgt") + "/";
        kept.IncludedSubfolders = {"b"};
        // Only the next-run file is written; each test calls Load itself.
        harness.WriteNextRunFile(kept);
    }

    TempTree tree;
    MainWindowHarness harness;
};

}  // namespace

class MainWindowSelectSubfoldersTest : public QObject {
    Q_OBJECT

  private slots:
    void acceptedSubfoldersBecomeTheIncludedList() {
        SourceWithSubfolders s;
        QVERIFY(s.harness.Load());
        ui::MainWindow& w = s.harness.Window();
        // These are filled in by the callback and checked only after the click returns, since a
        // QCOMPARE inside the lambda would return from the lambda alone.
        QRect shownAt;
        int minimumWidth = 0;
        QStringList ticked;
        std::string folder;
        WhenSubfoldersRead([&](ui::SubfolderSelectionWindow& window) {
            shownAt = window.geometry();
            minimumWidth = window.minimumWidth();
            folder = window.Folder;
            for (const QCheckBox* box : window.chkSubfolder)
                if (box->isChecked()) ticked << box->text().left(1);
            ClickCheckBox(SubfolderBox(window, "d"));
            ClickCheckBox(SubfolderBox(window, "C"));
            QTest::mouseClick(window.cmdAccept, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdSelectSubfolders, Qt::LeftButton);

        QCOMPARE(folder, s.tree.Path("src/"));
        QCOMPARE(ticked, QStringList{"b"});
        // b, C, d is neither the order of the clicks (d, then C) nor byte order, where C would
        // come before b.
        QCOMPARE(s.harness.CurrentSetup().IncludedSubfolders,
                 (std::vector<std::string>{"b", "C", "d"}));
        QCOMPARE(Items(w.cboIncludedFolders), QStringList({"b", "C", "d"}));
        QCOMPARE(w.cboIncludedFolders->currentText(), QString("b"));
        // Four subfolders: a, b, C and d; the one inside d is not counted.
        QCOMPARE(w.lblNumSubfolders->text(), QString("There are 4 subfolders, 3 selected"));
        QVERIFY(w.chkIncludeSubfolders->isVisible());
        QCOMPARE(w.chkIncludeSubfolders->text(),
                 QString("Include all subfolders of these 3 subfolders"));

        // Inside the main window: below "List included subfolders", to just
        // inside its right edge, from the menu's left edge or, where that
        // leaves too little room, from further left.
        const QRect main = w.geometry();
        const int menuLeft = main.left() + w.fraMenu->mapTo(&w, QPoint(0, 0)).x() + 3;
        const int listTop = main.top() + w.cmdListSubFolders->mapTo(&w, QPoint(0, 0)).y();
        // Each position is allowed one pixel of slack.
        QVERIFY(qAbs(shownAt.top() - (listTop + 40)) <= 1);
        QVERIFY(qAbs(shownAt.right() - (main.right() - 10)) <= 1);
        // For example, with a right edge of 899 and a minimum width of 500, the limit is 400, so a
        // menu left of 450 gives a left edge of 400.
        QVERIFY(qAbs(shownAt.left() - std::min(menuLeft, shownAt.right() + 1 - minimumWidth)) <= 1);
        QVERIFY(main.contains(shownAt.topLeft()));
    }

    void cancelAndTheCloseBoxKeepTheList() {
        // A new SourceWithSubfolders on each pass, so the Cancel run leaves nothing behind for the
        // close-box run.
        for (const bool closeBox : {false, true}) {
            SourceWithSubfolders s;
            QVERIFY(s.harness.Load());
            ui::MainWindow& w = s.harness.Window();
            WhenSubfoldersRead([&](ui::SubfolderSelectionWindow& window) {
                ClickCheckBox(SubfolderBox(window, "a"));
                if (closeBox) {
                    window.close();
                } else {
                    QTest::mouseClick(window.cmdCancel, Qt::LeftButton);
                }
            });
            QTest::mouseClick(w.cmdSelectSubfolders, Qt::LeftButton);
            QCOMPARE(s.harness.CurrentSetup().IncludedSubfolders, std::vector<std::string>{"b"});
            QCOMPARE(Items(w.cboIncludedFolders), QStringList{"b"});
            QCOMPARE(w.lblNumSubfolders->text(), QString("There are 4 subfolders, 1 selected"));
            // The close box brings up one message and Cancel brings up none.
            QCOMPARE(s.harness.dialogs.messages.size(), std::size_t{closeBox ? 1u : 0u});
        }
    }
};

}  // namespace tarnwell::test

using tarnwell::test::MainWindowSelectSubfoldersTest;
// QTEST_MAIN takes the class name without its namespace, hence the using declaration.
QTEST_MAIN(MainWindowSelectSubfoldersTest)
#include "MainWindowSelectSubfoldersTest.moc"
