// Start-up in its order, with and without a setup kept from the last run,
// the fatal message when the program texts are missing, and the two ways of
// ending the program.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <fstream>
#include <iterator>

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "setup/SetupFile.h"
#include "ui/PopUpWindow.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {

// QtTest runs each private slot as its own test case. Each case below builds its own harness, so
// no window state carries over between cases.
class MainWindowStartupTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWithTheDefaultsWithoutANextRunFile();
    void remembersThePreviousRunAndTheSetupsFolder();
    void loadsTheSetupOfTheLastRun();
    void dropsMissingFoldersOfTheLastRunSilently();
    void missingProgramTextsEndTheProgram();
    void quitSavesOnlyAfterElevenTicks();
    void quitReportsASaveThatFails();
    void closeBoxNeverSaves();
};

void MainWindowStartupTest::startsWithTheDefaultsWithoutANextRunFile() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();

    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QString("Tarnwell"));
    QVERIFY(harness.dialogs.messages.empty());
    QVERIFY(w.lblIntro->isVisible());
    QCOMPARE(w.lblIntro->text().toStdString(), GetText(352));
    QVERIFY(w.lblWarningReFilesInUse->isVisible());
    QCOMPARE(w.lblWarningReFilesInUse->text().toStdString(), GetText(5));
    QVERIFY(w.lblPreviousRun->isVisible());
    QVERIFY(w.lblPreviousRun->text().isEmpty());

    // Multiple backup starts behind its "Use multiple backup" button.
    QVERIFY(w.cmdUseMultipleBackup->isVisible());
    QVERIFY(w.lblMultipleBackupExplanation->isVisible());
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{w.cmdMultipleBackup, w.cmdSpecifyDirectory[2],
                                         w.txbDirectory[2], w.lblNumSetups, w.cmdClearFolder[3]}) {
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    }
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             w.cmdClearFolder[0], w.cmdClearFolder[1], w.chkExcludeFilesInSourceFolder,
             w.chkIncludeSubfolders, w.cboIncludedFolders, w.cmdEmptyTargetFolder,
             w.txbSetupFile}) {
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    }

    // Nine percent choices, with "50%" chosen; five modified-since choices, with the first chosen.
    QCOMPARE(w.cboPercent->count(), 9);
    QCOMPARE(w.cboPercent->currentText(), QString("50%"));
    QCOMPARE(w.cboModifiedSince->count(), 5);
    QCOMPARE(w.cboModifiedSince->currentIndex(), 0);
    // The fifth modified-since entry is text 358 with every '2' turned into '4', and its item data
    // is 27.
    QString fifth = QString::fromStdString(GetText(358));
    fifth.replace('2', '4');
    QCOMPARE(w.cboModifiedSince->itemText(4), fifth);
    QCOMPARE(w.cboModifiedSince->itemData(4).toInt(), 27);

    // The next step is to name the source folder.
    QCOMPARE(w.focusWidget(), w.cmdSpecifyDirectory[0]);
    // Right after start-up the setup counts as just saved or loaded, and Clock is running to time
    // that out.
    QVERIFY(w.JustSavedOrLoaded);
    QVERIFY(w.Clock.isActive());
    QVERIFY(w.FormReady());
}

void MainWindowStartupTest::remembersThePreviousRunAndTheSetupsFolder() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    const std::string setups = harness.home.MakeFolder("setups");
    harness.dialogs.fileNames.push_back(QString::fromStdString(setups));
    // Index 2 is the setups folder's slot, as in cmdSpecifyDirectory[2].
    harness.Window().OnSpecifyDirectoryClicked(2);
    // The folder is stored with "/" added to its end.
    QCOMPARE(harness.Window().txbDirectory[2]->text().toStdString(), setups + "/");

    // The clock moves on 3600 seconds, one hour, before the restart. Each start shows the time of
    // the start before it, so the next line has the first start's time and the following restart
    // has a time one hour later.
    harness.clock.Set(HarnessStartTime() + 3600);
    harness.Restart();
    QVERIFY(harness.Load());
    QCOMPARE(harness.Window().txbDirectory[2]->text().toStdString(), setups + "/");
    QCOMPARE(harness.Window().lblPreviousRun->text().toStdString(),
             GetText(389) + ": 2026-03-07 at 09:05");

    // Cleared, the setups folder stays empty at the next start.
    harness.Window().OnClearFolderClicked(3);
    harness.Restart();
    QVERIFY(harness.Load());
    QVERIFY(harness.Window().txbDirectory[2]->text().isEmpty());
    QCOMPARE(harness.Window().lblPreviousRun->text().toStdString(),
             GetText(389) + ": 2026-03-07 at 10:05");
    QVERIFY(harness.dialogs.messages.empty());
}

void MainWindowStartupTest::loadsTheSetupOfTheLastRun() {
    TempTree tree;
    tree.WriteFile("src/a/1.txt", "1");
    tree.MakeFolder("src/b");
    tree.WriteFile("tgt/old.txt", "old");
    MainWindowHarness harness;
    Setup kept;
    kept.SourceFolder = tree.Path("src/");
    kept.TargetFolder = tree.Path("tgt/");
    // Only a, of the two subfolders a and b, is selected.
    kept.IncludedSubfolders = {"a"};
    kept.WarnIfEarlier = 1;
    kept.PercentIndex = 2;
    kept.ModifiedSinceIndex = 3;
    kept.ExcludedFilepaths = "cache,tmp";
    harness.WriteNextRunFile(kept);

    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    QVERIFY(harness.dialogs.messages.empty());
    QCOMPARE(w.txbDirectory[0]->text().toStdString(), kept.SourceFolder);
    QCOMPARE(w.txbDirectory[1]->text().toStdString(), kept.TargetFolder);
    QVERIFY(w.chkWarnIfEarlier->isChecked());
    QCOMPARE(w.cboPercent->currentText(), QString("30%"));
    QCOMPARE(w.cboModifiedSince->currentIndex(), 3);
    QCOMPARE(w.txbExcludedFilepaths->text(), QString("cache,tmp"));
    // Both subfolders are counted and 1 is selected.
    QCOMPARE(w.lblNumSubfolders->text(), QString("There are 2 subfolders, 1 selected"));
    QVERIFY(w.cboIncludedFolders->isVisible());
    QCOMPARE(w.cboIncludedFolders->currentText(), QString("a"));
    // With folders loaded, the intro label is hidden.
    QVERIFY(w.lblIntro->isHidden());
    // The target is not empty: its "Empty..." button and the emptiness label.
    QVERIFY(w.cmdEmptyTargetFolder->isVisible());
    QCOMPARE(w.lblTargetFolderIsEmpty->text(), QString("The target folder is not empty."));
    // A setup with both folders set moves the focus to the backup button.
    QCOMPARE(w.focusWidget(), w.cmdBackupModifiedFiles);
    QVERIFY(w.JustSavedOrLoaded);
}

void MainWindowStartupTest::dropsMissingFoldersOfTheLastRunSilently() {
    TempTree tree;
    MainWindowHarness harness;
    Setup kept;
    // Neither folder is ever created.
    kept.SourceFolder = tree.Path("gone-source/");
    kept.TargetFolder = tree.Path("gone-target/");
    kept.SaveSetupOnQuit = 1;
    harness.WriteNextRunFile(kept);

    QVERIFY(harness.Load());
    QVERIFY(harness.dialogs.messages.empty());
    QVERIFY(harness.CurrentSetup().SourceFolder.empty());
    QVERIFY(harness.CurrentSetup().TargetFolder.empty());
    QVERIFY(harness.Window().txbDirectory[1]->text().isEmpty());
    // The missing folders are emptied without a message, while check values such as
    // SaveSetupOnQuit are still loaded.
    QVERIFY(harness.Window().chkSaveSetupOnQuit->isChecked());
}

void MainWindowStartupTest::missingProgramTextsEndTheProgram() {
    TempTree empty;
    // The second argument points the harness at an empty folder, so the program texts cannot be
    // found.
    MainWindowHarness harness({}, empty.Root());
    QVERIFY(!harness.Load());
    QVERIFY(!harness.Window().isVisible());
    QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
    const Message& fatal = harness.dialogs.messages.front();
    // A fixed English text, not GetText, followed by the folder path and "tnw.dat".
    QCOMPARE(fatal.text, "Cannot open file containing program text.\n" + empty.Root() + "tnw.dat");
    QVERIFY(fatal.title.empty());
    QVERIFY(fatal.icon == MessageIcon::Critical);
}

void MainWindowStartupTest::quitSavesOnlyAfterElevenTicks() {
    // Ten and eleven ticks are the two sides of the limit at which quitting starts to save.
    for (const int ticks : {10, 11}) {
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        ui::MainWindow& w = harness.Window();
        ClickCheckBox(w.chkSaveSetupOnQuit);
        QCOMPARE(harness.CurrentSetup().SaveSetupOnQuit, CheckValue{1});
        for (int i = 0; i < ticks; ++i) w.OnClockTick();
        // The flag stays set through 10 ticks and is cleared by the 11th.
        QCOMPARE(w.JustSavedOrLoaded, ticks <= 10);

        QString popUpText;
        if (ticks == 11) {
            // The "Setup saved" pop-up is modal. This handler reads its text and then clicks the
            // label, which hides the pop-up, so the quit can go on.
            WhenModalShown([&](QWidget* popUp) {
                popUpText = w.PopUps().lblMessage->text();
                QTest::mouseClick(w.PopUps().lblMessage, Qt::LeftButton);
                QVERIFY(popUp->isHidden());
            });
        }
        QSignalSpy ended(&w, &ui::MainWindow::ended);
        QTest::mouseClick(w.cmdQuit, Qt::LeftButton);
        QCOMPARE(ended.count(), 1);
        // The file is written only after 11 ticks. With the flag still set, quitting does not
        // save.
        const bool saved = FileExists(harness.NextRunFilePath());
        QCOMPARE(saved, ticks == 11);
        if (saved) {
            QCOMPARE(popUpText, QString("Setup saved"));
            std::ifstream file(harness.NextRunFilePath(), std::ios::binary);
            // Read in binary, so the "\r\n" line ends are compared as written.
            const std::string written{std::istreambuf_iterator<char>(file), {}};
            QCOMPARE(written, FormatSetupFile(harness.CurrentSetup()));
        }
        QVERIFY(harness.dialogs.messages.empty());
    }
}

void MainWindowStartupTest::quitReportsASaveThatFails() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    // A folder where the file should be: the file cannot be written.
    QVERIFY(CreateFolder(harness.NextRunFilePath()));
    harness.CurrentSetup().SaveSetupOnQuit = 1;
    // Cleared directly instead of by ticking, so quitting tries to save.
    harness.Window().JustSavedOrLoaded = false;

    QSignalSpy ended(&harness.Window(), &ui::MainWindow::ended);
    QTest::mouseClick(harness.Window().cmdQuit, Qt::LeftButton);
    QCOMPARE(harness.LastMessageText(), GetText(116));
    QCOMPARE(harness.LastMessageTitle(), GetText(31));
    QVERIFY(harness.dialogs.messages.back().icon == MessageIcon::Exclamation);
    // The program still ends after reporting the failed save.
    QCOMPARE(ended.count(), 1);
}

void MainWindowStartupTest::closeBoxNeverSaves() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    harness.CurrentSetup().SaveSetupOnQuit = 1;
    // Eleven ticks clear the flag, so a quit would now save; closing the window does not.
    for (int i = 0; i < 11; ++i) harness.Window().OnClockTick();

    QSignalSpy ended(&harness.Window(), &ui::MainWindow::ended);
    harness.Window().close();
    QCOMPARE(ended.count(), 1);
    QVERIFY(!FileExists(harness.NextRunFilePath()));
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowStartupTest)
#include "MainWindowStartupTest.moc"
