// The setup menus: opening and closing them, saving a setup in a setup file
// and loading it back, the setup kept for the next run, both at once,
// "Clear setup" and "Restore setup".

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "setup/ProgramText.h"
#include "setup/SetupFile.h"
#include "ui/PopUpWindow.h"
#include "ui/Twips.h"
#include "ui/support/MainWindowHarness.h"
#include "ui/support/SetupMenuSteps.h"

namespace tarnwell::test {
namespace {

// A source with subfolders a (which has one of its own) and b, an empty
// target, and a setups folder.
struct Folders {
    // Holds the temporary folders for as long as the test needs them. Each path ends in "/".
    TempTree tree;
    std::string source;
    std::string target;
    std::string setups;
    Folders() {
        // src gets a and b, and a gets deep. The window counts 2 subfolders of the source, so deep
        // is not counted.
        tree.MakeFolder("src/a/deep");
        tree.MakeFolder("src/b");
        // Path, not MakeFolder, because src already exists after the lines above.
        source = tree.Path("src/");
        target = tree.MakeFolder("tgt") + "/";
        setups = tree.MakeFolder("setups") + "/";
    }
};

// A setup that sets something on every line of a setup file.
Setup FullSetup(const Folders& folders) {
    // Every line of a setup file differs from the default here, so a lost or misplaced line shows
    // up in a byte comparison.
    Setup setup;
    setup.SourceFolder = folders.source;
    setup.TargetFolder = folders.target;
    setup.SaveSetupOnQuit = 1;
    setup.WarnIfEarlier = 1;
    setup.IncludeSubfolders = 1;
    // Index 2 is shown as "30%" in cboPercent.
    setup.PercentIndex = 2;
    setup.ModifiedSinceIndex = 3;
    setup.PauseAfterFirstCopy = 1;
    setup.ExcludedFilepaths = "cache, tmp";
    setup.ReportFile = folders.tree.Path("report.txt");
    // The order b, a is kept: the combo lists "b" first and "a" second.
    setup.IncludedSubfolders = {"b", "a"};
    setup.FileExtension = "jp?g";
    return setup;
}

// FullSetup as its file holds it, written out by hand.
std::string FullSetupBytes(const Folders& folders) {
    // Written independently of FormatSetupFile, so a change of format fails the test. Each line
    // ends in "\r\n", check values have one space on each side, and the count 2 comes before the
    // two subfolder names b and a.
    return folders.source + "\r\n" + folders.target +
           "\r\n 0 \r\n 1 \r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n 2 \r\n 3 \r\n 1 \r\n 0 \r\n 0 \r\n"
           "cache, tmp\r\n" +
           folders.tree.Path("report.txt") + "\r\n 2 \r\nb\r\na\r\njp?g\r\n";
}

// Replaces the current setup and then refreshes the folder displays, so the window shows the setup
// that was put in.
void ShowSetup(MainWindowHarness& harness, const Setup& setup) {
    harness.CurrentSetup() = setup;
    harness.Window().RefreshFolderDisplays();
}

// Global coordinates, so widgets with different parents can be compared for overlap.
QRect OnScreen(QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

}  // namespace

class MainWindowSetupMenusTest : public QObject {
    Q_OBJECT

  private slots:
    void menusOpenAndCloseAsTheirButtonsSay();
    void savesInASetupFileAndLoadsItBack();
    void keepsTheSetupForTheNextRun();
    void savesInBothWays();
    void clearSetupKeepsOnlyTheReportFile();
    void restoreReturnsToTheSetupOfTheLastRun();
};

void MainWindowSetupMenusTest::menusOpenAndCloseAsTheirButtonsSay() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    QVERIFY(w.cmdSetup->isVisible());
    // The Setup button sits in fraMenu, which is disabled while a menu is open.
    QCOMPARE(w.cmdSetup->parentWidget(), w.fraMenu);
    QVERIFY(w.fraSetup->isHidden());
    QVERIFY(w.fraSaveSetup->isHidden());

    QTest::mouseClick(w.cmdSetup, Qt::LeftButton);
    QVERIFY(w.fraSetup->isVisible());
    // With fraMenu disabled, only the open menu takes clicks.
    QVERIFY(!w.fraMenu->isEnabled());
    QCOMPARE(w.focusWidget(), w.cmdSaveSetup);
    // Beside the Setup button, not over it.
    QVERIFY(!OnScreen(w.fraSetup).intersects(OnScreen(w.cmdSetup)));
    // "Keep setup" closes the menu and changes nothing.
    QTest::mouseClick(w.cmdKeepSetup, Qt::LeftButton);
    QVERIFY(w.fraSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());

    // In load mode cmdDontSaveSetup is hidden and the third button reads "Not now", so that button
    // is the way out in this mode.
    const struct {
        bool load;
        QString captions[3];
        QPushButton* notNow;
    } modes[] = {
        {false,
         {"Save setup for next run", "Save setup in setup file", "Save setup in both ways"},
         w.cmdDontSaveSetup},
        {true,
         {"Load setup from last run", "Load setup from setup file", "Not now"},
         w.cmdSaveSetupInBothWays},
    };
    for (const auto& mode : modes) {
        OpenSaveSetupMenu(w, mode.load);
        // LoadMode records which of the two captions sets the sub-menu shows.
        QCOMPARE(w.LoadMode, mode.load);
        QVERIFY(w.fraSetup->isHidden());
        QVERIFY(w.fraSaveSetup->isVisible());
        QVERIFY(!w.fraMenu->isEnabled());
        QCOMPARE(w.cmdSaveSetupForNextRun->text(), mode.captions[0]);
        QCOMPARE(w.cmdSaveSetupAsOperationFile->text(), mode.captions[1]);
        QCOMPARE(w.cmdSaveSetupInBothWays->text(), mode.captions[2]);
        QCOMPARE(w.cmdDontSaveSetup->isVisible(), !mode.load);
        // The sub-menu covers "Suppress display of detailed report".
        QVERIFY(w.chkSuppressDetailedReports->isHidden());
        QCOMPARE(w.focusWidget(), w.cmdSaveSetupForNextRun);

        QTest::mouseClick(mode.notNow, Qt::LeftButton);
        QVERIFY(w.fraSaveSetup->isHidden());
        QVERIFY(w.fraMenu->isEnabled());
        QVERIFY(w.chkSuppressDetailedReports->isVisible());
        QVERIFY(w.lblWarningReFilesInUse->isVisible());
        // Leaving either sub-menu puts the focus on the source folder's button.
        QCOMPARE(w.focusWidget(), w.cmdSpecifyDirectory[0]);
    }
    // "Not now" of the load mode brings the save mode's "Not now" back.
    QVERIFY(!w.cmdDontSaveSetup->isHidden());
    QVERIFY(harness.dialogs.messages.empty());
    // Opening and closing menus alone asks for no file.
    QVERIFY(harness.dialogs.fileDialogs.empty());
}

void MainWindowSetupMenusTest::savesInASetupFileAndLoadsItBack() {
    Folders folders;
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    ShowSetup(harness, FullSetup(folders));

    const std::string file = folders.setups + "MySetup.tnw";
    // Chosen without an extension, so the file is saved as MySetup.tnw.
    harness.dialogs.fileNames.push_back(QString::fromStdString(folders.setups + "MySetup"));
    PopUpSeen popUp;
    ClickNextPopUp(w, popUp);
    OpenSaveSetupMenu(w, false);
    QTest::mouseClick(w.cmdSaveSetupAsOperationFile, Qt::LeftButton);

    QCOMPARE(ReadWholeFile(file), FullSetupBytes(folders));
    QCOMPARE(harness.dialogs.fileDialogs.size(), std::size_t{1});
    // Copied, so its filter can be compared with the open dialog's later.
    const ui::FileDialogRequest saveDialog = harness.dialogs.fileDialogs.front();
    QVERIFY(saveDialog.kind == ui::FileDialogRequest::Kind::Save);
    QCOMPARE(saveDialog.title.toStdString(), GetText(117));
    // The filter is text 118 followed by " (*.tnw)".
    QCOMPARE(saveDialog.filter.toStdString(), GetText(118) + " (*.tnw)");
    QVERIFY(harness.dialogs.messages.empty());
    // "Setup saved" pops up beside the sub-menu, at the Setup button's level.
    QVERIFY(popUp.shown);
    QCOMPARE(popUp.text, QString("Setup saved"));
    // 2000 by 380 twips, turned into pixels.
    QCOMPARE(popUp.geometry.size(), QSize(ui::Twips::ToPixels(2000), ui::Twips::ToPixels(380)));
    QVERIFY(popUp.subMenuShown);
    // PopUpSeen records the pop-up's geometry and the sub-menu's rectangle at the moment the
    // pop-up appeared.
    QVERIFY(!popUp.geometry.intersects(popUp.subMenu));
    QVERIFY(popUp.geometry.top() >= OnScreen(w.cmdSetup).top());
    QVERIFY(popUp.geometry.left() >= w.frameGeometry().left());
    // The menus are closed and the file is named.
    QVERIFY(w.fraSaveSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());
    QVERIFY(w.txbSetupFile->isVisible());
    QCOMPARE(w.txbSetupFile->text().toStdString(), file);
    // After a save the focus moves on to the backup button.
    QCOMPARE(w.focusWidget(), w.cmdBackupModifiedFiles);

    // Another setup, then the file loaded back.
    ShowSetup(harness, Setup{});
    harness.dialogs.fileNames.push_back(QString::fromStdString(file));
    OpenSaveSetupMenu(w, true);
    QTest::mouseClick(w.cmdSaveSetupAsOperationFile, Qt::LeftButton);

    QCOMPARE(harness.dialogs.fileDialogs.size(), std::size_t{2});
    const ui::FileDialogRequest& openDialog = harness.dialogs.fileDialogs.back();
    QVERIFY(openDialog.kind == ui::FileDialogRequest::Kind::Open);
    QCOMPARE(openDialog.title.toStdString(), GetText(114));
    QCOMPARE(openDialog.filter, saveDialog.filter);
    QVERIFY(harness.dialogs.messages.empty());
    // Round trip: the loaded setup formats back to the very bytes written by hand.
    QCOMPARE(FormatSetupFile(harness.CurrentSetup()), FullSetupBytes(folders));
    QCOMPARE(w.txbDirectory[0]->text().toStdString(), folders.source);
    QCOMPARE(w.txbDirectory[1]->text().toStdString(), folders.target);
    QVERIFY(w.chkSaveSetupOnQuit->isChecked());
    QVERIFY(w.chkWarnIfEarlier->isChecked());
    QVERIFY(w.chkPauseAfterFirstCopy->isChecked());
    QCOMPARE(w.cboPercent->currentText(), QString("30%"));
    QCOMPARE(w.cboModifiedSince->currentIndex(), 3);
    QCOMPARE(w.txbFileExtension->text(), QString("jp?g"));
    QCOMPARE(w.cboIncludedFolders->count(), 2);
    QCOMPARE(w.cboIncludedFolders->itemText(0), QString("b"));
    // 2 subfolders counted (deep is not), and both are selected.
    QCOMPARE(w.lblNumSubfolders->text(), QString("There are 2 subfolders, 2 selected"));
    QVERIFY(w.txbSetupFile->isVisible());
    QCOMPARE(w.txbSetupFile->text().toStdString(), file);

    // The release that closed the open dialog does not reach the window.
    QVERIFY(w.DialogJustClosed);
    // While DialogJustClosed is set and Clock2 runs, the first click on Setup is ignored; after
    // one tick the same click opens the menu.
    QVERIFY(w.Clock2.isActive());
    QTest::mouseClick(w.cmdSetup, Qt::LeftButton);
    QVERIFY(w.fraSetup->isHidden());
    w.OnClock2Tick();
    QTest::mouseClick(w.cmdSetup, Qt::LeftButton);
    QVERIFY(w.fraSetup->isVisible());
}

void MainWindowSetupMenusTest::keepsTheSetupForTheNextRun() {
    Folders folders;
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    ShowSetup(harness, FullSetup(folders));
    // Cleared by hand, so the test can show that the save sets it again.
    w.JustSavedOrLoaded = false;

    PopUpSeen popUp;
    ClickNextPopUp(w, popUp);
    OpenSaveSetupMenu(w, false);
    QTest::mouseClick(w.cmdSaveSetupForNextRun, Qt::LeftButton);
    QCOMPARE(ReadWholeFile(harness.NextRunFilePath()), FullSetupBytes(folders));
    QCOMPARE(popUp.text, QString("Setup saved"));
    QVERIFY(w.JustSavedOrLoaded);
    // The save also starts the tick count again from 0.
    QCOMPARE(w.JustSavedOrLoadedTicks, 0);
    QVERIFY(w.fraSaveSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());
    // Saving for the next run names no setup file.
    QVERIFY(w.txbSetupFile->isHidden());

    // Emptied first, so the load from the last run must restore every line.
    ShowSetup(harness, Setup{});
    w.JustSavedOrLoaded = false;
    OpenSaveSetupMenu(w, true);
    QTest::mouseClick(w.cmdSaveSetupForNextRun, Qt::LeftButton);
    // The next-run file loads back into the same bytes.
    QCOMPARE(FormatSetupFile(harness.CurrentSetup()), FullSetupBytes(folders));
    QCOMPARE(w.txbDirectory[0]->text().toStdString(), folders.source);
    QVERIFY(w.JustSavedOrLoaded);
    QVERIFY(w.fraSaveSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());
    QVERIFY(harness.dialogs.messages.empty());
}

void MainWindowSetupMenusTest::savesInBothWays() {
    Folders folders;
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    QTest::mouseClick(w.cmdUseMultipleBackup, Qt::LeftButton);
    // Returned by the folder dialog of cmdSpecifyDirectory[2], which names the setups folder.
    harness.dialogs.fileNames.push_back(QString::fromStdString(folders.setups));
    QTest::mouseClick(w.cmdSpecifyDirectory[2], Qt::LeftButton);
    // The setups folder starts empty, so the save below can be seen to raise the count to one.
    QCOMPARE(w.lblNumSetups->text(), QString("The setups folder is empty."));
    ShowSetup(harness, FullSetup(folders));
    w.JustSavedOrLoaded = false;

    // Answers the save dialog that the both-ways save opens for the setup file.
    harness.dialogs.fileNames.push_back(QString::fromStdString(folders.setups + "both"));
    QSignalSpy popUps(&w.PopUps(), &QDialog::accepted);
    PopUpSeen popUp;
    ClickNextPopUp(w, popUp);
    OpenSaveSetupMenu(w, false);
    QTest::mouseClick(w.cmdSaveSetupInBothWays, Qt::LeftButton);

    // The same setup lands in both files, byte for byte.
    QCOMPARE(ReadWholeFile(harness.NextRunFilePath()), FullSetupBytes(folders));
    QCOMPARE(ReadWholeFile(folders.setups + "both.tnw"), FullSetupBytes(folders));
    // One pop-up: the one of the setup file.
    QCOMPARE(popUps.count(), 1);
    // Unlike a save for the next run alone, a save in both ways leaves JustSavedOrLoaded false.
    QVERIFY(!w.JustSavedOrLoaded);
    QCOMPARE(w.txbSetupFile->text().toStdString(), folders.setups + "both.tnw");
    // The count of the setups folder is brought up to date after the save into it.
    QCOMPARE(w.lblNumSetups->text(), QString("The setups folder contains one setup file."));
    QVERIFY(w.fraSaveSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());
    QVERIFY(w.chkSuppressDetailedReports->isVisible());
    QVERIFY(harness.dialogs.messages.empty());
}

void MainWindowSetupMenusTest::clearSetupKeepsOnlyTheReportFile() {
    Folders folders;
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    Setup full = FullSetup(folders);
    // DisableOutputToFile is set as well, to show that clearing keeps it too.
    full.DisableOutputToFile = 1;
    ShowSetup(harness, full);
    // A setup file is named first, so clearing can be seen to drop that name.
    harness.dialogs.fileNames.push_back(QString::fromStdString(folders.setups + "named"));
    PopUpSeen popUp;
    ClickNextPopUp(w, popUp);
    OpenSaveSetupMenu(w, false);
    QTest::mouseClick(w.cmdSaveSetupAsOperationFile, Qt::LeftButton);
    QVERIFY(w.txbSetupFile->isVisible());

    QTest::mouseClick(w.cmdSetup, Qt::LeftButton);
    QTest::mouseClick(w.cmdClearSetup, Qt::LeftButton);
    // A default setup with only the report file and DisableOutputToFile carried over. Compared
    // through FormatSetupFile, so every line counts.
    Setup expected;
    expected.ReportFile = full.ReportFile;
    expected.DisableOutputToFile = 1;
    QCOMPARE(FormatSetupFile(harness.CurrentSetup()), FormatSetupFile(expected));
    QVERIFY(w.txbDirectory[0]->text().isEmpty());
    QVERIFY(w.txbDirectory[1]->text().isEmpty());
    QVERIFY(!w.chkWarnIfEarlier->isChecked());
    // The percent choice is back at its default, "50%".
    QCOMPARE(w.cboPercent->currentText(), QString("50%"));
    QVERIFY(w.txbFileExtension->text().isEmpty());
    QVERIFY(w.cboIncludedFolders->isHidden());
    // With no folders set, the intro label shows again.
    QVERIFY(w.lblIntro->isVisible());
    QVERIFY(w.txbSetupFile->isHidden());
    QVERIFY(w.txbSetupFile->text().isEmpty());
    QVERIFY(w.fraSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());
    QCOMPARE(w.focusWidget(), w.cmdSpecifyDirectory[0]);
}

void MainWindowSetupMenusTest::restoreReturnsToTheSetupOfTheLastRun() {
    Folders folders;
    MainWindowHarness harness;
    const Setup lastRun = FullSetup(folders);
    // Written before Load, so start-up reads this setup as the one to restore.
    harness.WriteNextRunFile(lastRun);
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();

    // Changes by hand, and a setup file loaded: neither moves the snapshot.
    const std::string other = folders.setups + "other.tnw";
    Setup otherSetup;
    otherSetup.SourceFolder = folders.tree.MakeFolder("other-src") + "/";
    otherSetup.TargetFolder = folders.target;
    otherSetup.WarnIfSmaller = 1;
    otherSetup.ReportFile = folders.tree.Path("other-report.txt");
    // Written straight to a file, then loaded through the menu, to show that a load does not
    // replace what restore brings back.
    QVERIFY(SaveSetupToFile(other, otherSetup));
    harness.dialogs.fileNames.push_back(QString::fromStdString(other));
    OpenSaveSetupMenu(w, true);
    QTest::mouseClick(w.cmdSaveSetupAsOperationFile, Qt::LeftButton);
    QCOMPARE(harness.CurrentSetup().SourceFolder, otherSetup.SourceFolder);
    ClickCheckBox(w.chkDisableOutputToFile);  // not part of what is restored
    QCOMPARE(harness.CurrentSetup().DisableOutputToFile, CheckValue{1});
    // Lets the Setup button take clicks again after the open dialog.
    w.OnClock2Tick();

    QTest::mouseClick(w.cmdSetup, Qt::LeftButton);
    QTest::mouseClick(w.cmdRestoreSetup, Qt::LeftButton);
    // The last run's setup, except that DisableOutputToFile keeps the value clicked by hand.
    Setup expected = lastRun;
    expected.DisableOutputToFile = 1;
    QCOMPARE(FormatSetupFile(harness.CurrentSetup()), FormatSetupFile(expected));
    QCOMPARE(w.txbDirectory[0]->text().toStdString(), folders.source);
    QVERIFY(w.chkWarnIfEarlier->isChecked());
    // WarnIfSmaller came only from the loaded file, so restore clears it.
    QVERIFY(!w.chkWarnIfSmaller->isChecked());
    QVERIFY(w.chkDisableOutputToFile->isChecked());
    QCOMPARE(w.cboIncludedFolders->count(), 2);
    QCOMPARE(w.cboIncludedFolders->itemText(1), QString("a"));
    QCOMPARE(w.lblNumSubfolders->text(), QString("There are 2 subfolders, 2 selected"));
    // Restore names no setup file, though one had been loaded.
    QVERIFY(w.txbSetupFile->isHidden());
    QVERIFY(w.fraSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());
    QVERIFY(harness.dialogs.messages.empty());
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowSetupMenusTest)
#include "MainWindowSetupMenusTest.moc"
