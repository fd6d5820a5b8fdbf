// What the window shows about the source (its subfolders, which are
// included) and the target (empty or not, free space, unreadable).

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cerrno>

#include "setup/ProgramText.h"
#include "support/FileFaultScope.h"
#include "ui/support/MainWindowHarness.h"
#include "util/DiskSpace.h"

namespace tarnwell::test {
namespace {

// Starts the window on a setup kept from the last run.
void LoadWith(MainWindowHarness& harness, const Setup& kept) {
    // QVERIFY returns from this helper, not from the test, so a failed load marks the test as
    // failed while the caller goes on.
    harness.WriteNextRunFile(kept);
    QVERIFY(harness.Load());
}

}  // namespace

class MainWindowDisplaysTest : public QObject {
    Q_OBJECT

  private slots:
    void summarisesTheSourcesSubfolders();
    void removingIncludedSubfoldersUpdatesTheSummary();
    void offersIncludeAllOnlyForSubfoldersWithSubfolders();
    void sourceHoldingOnlySubfoldersHasNothingToExclude();
    void showsTheTargetsStateAndFreeSpace();
    void emptyButtonPointsToTheDeleteCommand();
    void unreadableTargetAsksToBeCleared();
};

void MainWindowDisplaysTest::summarisesTheSourcesSubfolders() {
    const struct {
        int subfolders;
        std::vector<std::string> included;
        const char* summary;
        // The caption is given as a program text number because GetText supplies the button's
        // text; it is 19 when included subfolders are kept and 21 when none are.
        int listCaption;  // program text of "List included subfolders"
    } cases[] = {
        {0, {}, "There are no subfolders", 21},
        {1, {"s0"}, "There is one subfolder", 19},
        {5, {}, "There are 5 subfolders, none selected", 21},
        {5, {"s1", "s3"}, "There are 5 subfolders, 2 selected", 19},
    };
    for (const auto& c : cases) {
        TempTree tree;
        tree.WriteFile("src/file.txt", "x");
        // Subfolders are named s0 up to s(n-1), so "s1" and "s3" exist among the five.
        for (int i = 0; i < c.subfolders; ++i) tree.MakeFolder("src/s" + std::to_string(i));
        MainWindowHarness harness;
        Setup kept;
        kept.SourceFolder = tree.Path("src/");
        kept.IncludedSubfolders = c.included;
        LoadWith(harness, kept);
        ui::MainWindow& w = harness.Window();
        QCOMPARE(w.lblNumSubfolders->text(), QString(c.summary));
        QCOMPARE(w.cmdListSubFolders->text().toStdString(), GetText(c.listCaption));
        // The combo box shows only when there is something to list: an included subfolder kept and
        // at least one subfolder present.
        QCOMPARE(w.cboIncludedFolders->isVisible(), !c.included.empty() && c.subfolders > 0);
        QCOMPARE(w.cmdRemoveSubfolder->isVisible(), w.cboIncludedFolders->isVisible());
        QCOMPARE(w.cmdSelectSubfolders->isEnabled(), c.subfolders > 0);
        QVERIFY(w.chkExcludeFilesInSourceFolder->isVisible());
        QVERIFY(w.chkExcludeFilesInSourceFolder->isEnabled());
    }
}

void MainWindowDisplaysTest::removingIncludedSubfoldersUpdatesTheSummary() {
    TempTree tree;
    for (const char* name : {"a", "b", "c"}) tree.MakeFolder(std::string("src/") + name);
    MainWindowHarness harness;
    Setup kept;
    kept.SourceFolder = tree.Path("src/");
    kept.IncludedSubfolders = {"a", "c"};
    LoadWith(harness, kept);
    ui::MainWindow& w = harness.Window();

    // The first click removes "a", the entry the combo box shows first, leaving "c" selected and
    // in the setup.
    QTest::mouseClick(w.cmdRemoveSubfolder, Qt::LeftButton);
    QCOMPARE(harness.CurrentSetup().IncludedSubfolders, std::vector<std::string>{"c"});
    QCOMPARE(w.lblNumSubfolders->text(), QString("There are 3 subfolders, 1 selected"));
    QCOMPARE(w.cboIncludedFolders->currentText(), QString("c"));

    QTest::mouseClick(w.cmdRemoveSubfolder, Qt::LeftButton);
    QVERIFY(harness.CurrentSetup().IncludedSubfolders.empty());
    // Removing the last entry hides both the combo box and its remove button, and the list button
    // goes back to text 21.
    QVERIFY(w.cboIncludedFolders->isHidden() && w.cmdRemoveSubfolder->isHidden());
    QCOMPARE(w.lblNumSubfolders->text(), QString("There are 3 subfolders, none selected"));
    QCOMPARE(w.cmdListSubFolders->text().toStdString(), GetText(21));
}

void MainWindowDisplaysTest::offersIncludeAllOnlyForSubfoldersWithSubfolders() {
    TempTree tree;
    tree.MakeFolder("src/flat1");
    tree.MakeFolder("src/flat2");
    // Only "deep" has a subfolder of its own, while flat1 and flat2 have none.
    tree.MakeFolder("src/deep/inner");
    const struct {
        std::vector<std::string> included;
        const char* caption;  // nullptr: the box is hidden
    } cases[] = {
        {{"flat1"}, nullptr},
        {{"deep"}, "Include all subfolders of this subfolder"},
        {{"flat1", "flat2"}, nullptr},
        {{"flat1", "flat2", "deep"}, "Include all subfolders of these 3 subfolders"},
    };
    for (const auto& c : cases) {
        MainWindowHarness harness;
        Setup kept;
        kept.SourceFolder = tree.Path("src/");
        kept.IncludedSubfolders = c.included;
        // IncludeSubfolders starts at 1, so a visible box must come up ticked; clicking it stores
        // 0.
        kept.IncludeSubfolders = 1;
        LoadWith(harness, kept);
        QCheckBox* box = harness.Window().chkIncludeSubfolders;
        // The box shows only when some included subfolder has subfolders, yet its caption counts
        // every included subfolder, 3 in the last case.
        QCOMPARE(box->isVisible(), c.caption != nullptr);
        if (c.caption) {
            QCOMPARE(box->text(), QString(c.caption));
            QVERIFY(box->isChecked());
            ClickCheckBox(box);
            QCOMPARE(harness.CurrentSetup().IncludeSubfolders, CheckValue{0});
        }
    }
}

void MainWindowDisplaysTest::sourceHoldingOnlySubfoldersHasNothingToExclude() {
    TempTree tree;
    tree.MakeFolder("src/a");
    MainWindowHarness harness;
    Setup kept;
    kept.SourceFolder = tree.Path("src/");
    kept.IncludedSubfolders = {"a"};
    // The kept 1 is expected to become 0, and the box to be disabled, because the source holds no
    // files directly, only subfolder "a".
    kept.ExcludeFilesInSourceFolder = 1;
    LoadWith(harness, kept);
    QCheckBox* box = harness.Window().chkExcludeFilesInSourceFolder;
    QVERIFY(box->isVisible());
    QVERIFY(!box->isChecked());
    QVERIFY(!box->isEnabled());
    QCOMPARE(harness.CurrentSetup().ExcludeFilesInSourceFolder, CheckValue{0});
}

void MainWindowDisplaysTest::showsTheTargetsStateAndFreeSpace() {
    TempTree tree;
    const std::string target = tree.MakeFolder("tgt") + "/";
    MainWindowHarness harness;
    harness.disk.freeBytes = 2300101333;
    Setup kept;
    kept.TargetFolder = target;
    LoadWith(harness, kept);
    ui::MainWindow& w = harness.Window();
    QVERIFY(w.lblTargetFolderIsEmpty->isVisible());
    QCOMPARE(w.lblTargetFolderIsEmpty->text(), QString("The target folder is empty."));
    QVERIFY(w.cmdEmptyTargetFolder->isHidden());
    // The mount point names the disk.
    QCOMPARE(w.lblFreeSpace->text().toStdString(),
             GetText(159) + " " + MountPointOf(target) + ": 2,300,101,333 bytes (2,193.55 MB)");

    tree.WriteFile("tgt/kept.txt", "x");
    // A file is written and the disk query made to fail before the refresh, so the target reads as
    // not empty and the free space as unknown (text 158 with the mount point).
    harness.disk.fail = true;
    w.RefreshTargetFolderDisplay();
    QVERIFY(w.lblTargetFolderIsEmpty->isHidden());
    QVERIFY(w.cmdEmptyTargetFolder->isVisible());
    QCOMPARE(w.lblFreeSpace->text().toStdString(), GetText(158) + " " + MountPointOf(target) + ".");
}

void MainWindowDisplaysTest::emptyButtonPointsToTheDeleteCommand() {
    TempTree tree;
    // The target holds only a subfolder, and that still counts as not empty.
    tree.MakeFolder("tgt/only-a-subfolder");
    MainWindowHarness harness;
    Setup kept;
    kept.TargetFolder = tree.Path("tgt/");
    LoadWith(harness, kept);
    ui::MainWindow& w = harness.Window();
    QTest::mouseClick(w.cmdEmptyTargetFolder, Qt::LeftButton);
    QCOMPARE(w.lblTargetFolderIsEmpty->text(), QString("The target folder is not empty."));
    QCOMPARE(harness.LastMessageTitle(), std::string("Target folder is not empty"));
    QCOMPARE(harness.LastMessageText(),
             std::string("To empty the target folder click on the 'Delete/wipe target files' "
                         "button."));
    // Besides the message, focus moves to the delete button that the message names.
    QCOMPARE(w.focusWidget(), w.cmdDeleteAllBackupFiles);
}

void MainWindowDisplaysTest::unreadableTargetAsksToBeCleared() {
    TempTree tree;
    const std::string target = tree.MakeFolder("tgt") + "/";
    MainWindowHarness harness;
    Setup kept;
    kept.TargetFolder = target;
    LoadWith(harness, kept);
    ui::MainWindow& w = harness.Window();

    // Until the end of the test, opening any folder under the target fails with EIO, while every
    // other file call returns 0 and works as usual.
    FileFaultScope unplugged([&](FileCall call, const std::string& path) {
        return call == FileCall::OpenFolder && path.starts_with(target) ? EIO : 0;
    });
    // Without the argument only the free space goes.
    w.RefreshTargetFolderDisplay();
    QVERIFY(harness.dialogs.messages.empty());
    QVERIFY(w.lblFreeSpace->text().isEmpty());

    // The No is queued before the refresh that shows the question; with it, the target stays as it
    // was.
    harness.dialogs.answers.push_back(MessageAnswer::No);
    w.RefreshTargetFolderDisplay(true);
    QCOMPARE(harness.LastMessageTitle(), GetText(59));
    QVERIFY(harness.LastMessageText().starts_with(GetText(79) + " " + target + "\n"));
    QVERIFY(harness.LastMessageText().ends_with("\n\n" + GetText(82)));
    QCOMPARE(harness.CurrentSetup().TargetFolder, target);

    harness.dialogs.answers.push_back(MessageAnswer::Yes);
    // Yes clears the target, both in the setup and in target box 1.
    w.RefreshTargetFolderDisplay(true);
    QVERIFY(harness.CurrentSetup().TargetFolder.empty());
    QVERIFY(w.txbDirectory[1]->text().isEmpty());
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowDisplaysTest)
#include "MainWindowDisplaysTest.moc"
