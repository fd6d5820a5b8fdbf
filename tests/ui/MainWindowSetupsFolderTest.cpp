// The setups folder on the main window: "Use multiple backup" brings its
// controls out, and the label counts the setup files in it.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {

class MainWindowSetupsFolderTest : public QObject {
    Q_OBJECT

  private slots:
    void useMultipleBackupShowsTheSetupsFolder();
    void countsTheSetupFiles();
};

void MainWindowSetupsFolderTest::useMultipleBackupShowsTheSetupsFolder() {
    TempTree tree;
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    QTest::mouseClick(w.cmdUseMultipleBackup, Qt::LeftButton);
    QVERIFY(w.cmdUseMultipleBackup->isHidden());
    QVERIFY(w.lblMultipleBackupExplanation->isHidden());
    for (QWidget* shown : std::initializer_list<QWidget*>{
             w.cmdSpecifyDirectory[2], w.cmdMultipleBackup, w.txbDirectory[2], w.lblNumSetups})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    QVERIFY(w.cmdMultipleBackup->isEnabled());
    // No setups folder yet: nothing to clear.
    QVERIFY(w.cmdClearFolder[3]->isHidden());

    harness.dialogs.fileNames.push_back(QString::fromStdString(tree.MakeFolder("setups")));
    QTest::mouseClick(w.cmdSpecifyDirectory[2], Qt::LeftButton);
    QVERIFY(w.cmdClearFolder[3]->isVisible());

    // Kept for the next run, the folder is counted at start-up, but its
    // "Clear" waits for "Use multiple backup" like the rest of its row.
    harness.Restart();
    QVERIFY(harness.Load());
    QCOMPARE(harness.Window().lblNumSetups->text(), QString("The setups folder is empty."));
    QVERIFY(harness.Window().cmdClearFolder[3]->isHidden());
    QTest::mouseClick(harness.Window().cmdUseMultipleBackup, Qt::LeftButton);
    QVERIFY(harness.Window().cmdClearFolder[3]->isVisible());
}

void MainWindowSetupsFolderTest::countsTheSetupFiles() {
    TempTree tree;
    const struct {
        std::vector<std::string> files;  // in the setups folder; none: no folder at all
        bool folder;
        int count;
        QString label;
        int pointSize;
    } cases[] = {
        {{}, false, -1, "The purpose of a setups folder is to hold setup files.", 8},
        {{"notes.txt"}, true, 0, "The setups folder is empty.", 10},
        {{"a.tnw", "notes.txt"}, true, 1, "The setups folder contains one setup file.", 10},
        {{"a.tnw", "b.tnw", "C.TNW", "d.tnw.txt"},
         true,
         3,
         "The setups folder contains 3 setup files",
         10},
    };
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    QTest::mouseClick(w.cmdUseMultipleBackup, Qt::LeftButton);
    int n = 0;
    for (const auto& c : cases) {
        const std::string folder = "setups" + std::to_string(++n);
        for (const std::string& file : c.files) tree.WriteFile(folder + "/" + file, "x");
        w.OnClearFolderClicked(3);
        if (c.folder) {
            harness.dialogs.fileNames.push_back(QString::fromStdString(tree.Path(folder)));
            QTest::mouseClick(w.cmdSpecifyDirectory[2], Qt::LeftButton);
        }
        QCOMPARE(w.lblNumSetups->text(), c.label);
        // The size given for an 8-point desktop font, scaled to the desktop's.
        QCOMPARE(w.lblNumSetups->font().pointSizeF(),
                 QApplication::font().pointSizeF() * c.pointSize / 8);
        QCOMPARE(w.NumSetupFiles, std::int16_t(c.count));
        QCOMPARE(w.cmdClearFolder[3]->isVisible(), c.folder);
        QVERIFY(w.cmdMultipleBackup->isEnabled());
    }

    // A setups folder that has gone counts as none; its field still shows it.
    std::filesystem::remove_all(tree.Path("setups4"));
    w.DisplayNumFilesInSetupsFolder();
    QCOMPARE(w.lblNumSetups->text(),
             QString("The purpose of a setups folder is to hold setup files."));
    QCOMPARE(w.lblNumSetups->font().pointSizeF(), QApplication::font().pointSizeF());
    QCOMPARE(w.NumSetupFiles, std::int16_t{-1});
    QVERIFY(w.cmdClearFolder[3]->isVisible());
    QVERIFY(harness.dialogs.messages.empty());
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowSetupsFolderTest)
#include "MainWindowSetupsFolderTest.moc"
