// Setup files through the sub-menu: the extension a saved file gets, the
// question before one is replaced, files that cannot be read whole, saves
// that fail, and a loaded setup whose target folder has gone.

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "setup/SetupFile.h"
#include "ui/PopUpWindow.h"
#include "ui/support/MainWindowHarness.h"
#include "ui/support/SetupMenuSteps.h"

namespace tarnwell::test {
namespace {

// Chooses `name` in the save dialog of "Save setup in setup file".
void SaveAs(ui::MainWindow& window, MainWindowHarness& harness, const std::string& name) {
    // The name is queued before the menu opens, so it is waiting when the click on "Save setup in
    // setup file" asks the save dialog for a file name.
    harness.dialogs.fileNames.push_back(QString::fromStdString(name));
    // false opens the sub-menu in save mode, where this button saves into a setup file; LoadFrom
    // passes true, and the same button then loads.
    OpenSaveSetupMenu(window, false);
    QTest::mouseClick(window.cmdSaveSetupAsOperationFile, Qt::LeftButton);
}

// Same steps as SaveAs but in load mode, so the queued path is what the open dialog returns and
// the click loads that file.
void LoadFrom(ui::MainWindow& window, MainWindowHarness& harness, const std::string& path) {
    harness.dialogs.fileNames.push_back(QString::fromStdString(path));
    OpenSaveSetupMenu(window, true);
    QTest::mouseClick(window.cmdSaveSetupAsOperationFile, Qt::LeftButton);
}

Setup SetupOf(TempTree& tree) {
    Setup setup;
    setup.SourceFolder = tree.MakeFolder("src") + "/";
    setup.TargetFolder = tree.MakeFolder("tgt") + "/";
    setup.SuppressDetailedReports = 1;
    setup.WarnIfEarlier = 1;
    return setup;
}

}  // namespace

// QtTest runs each private slot as its own test case, one after another in declaration order.
class MainWindowSetupFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void savedFilesGetTheSetupExtension();
    void replacingAFileIsAskedFirst();
    void filesThatCannotBeReadWholeAreReported();
    void failedSavesAreReported();
    void aMissingTargetIsAskedAboutOnlyAfterStartUp();
};

void MainWindowSetupFilesTest::savedFilesGetTheSetupExtension() {
    TempTree tree;
    // The folder must exist, or the last case's save would fail instead of showing that "v1.2" is
    // not taken for an extension.
    tree.MakeFolder("v1.2");
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    const struct {
        std::string chosen;
        std::string saved;
    } cases[] = {
        {"MySetup", "MySetup.tnw"},
        {"x.TNW", "x.TNW"},
        {"y.tnw", "y.tnw"},
        {"x.txt", "x.txt.tnw"},
        {"v1.2/plain", "v1.2/plain.tnw"},  // a dot in a folder's name is no extension
    };
    // Each case gets a fresh PopUpSeen, so popUp.shown proves that this case's own save brought up
    // the pop-up.
    for (const auto& c : cases) {
        PopUpSeen popUp;
        ClickNextPopUp(w, popUp);
        SaveAs(w, harness, tree.Path(c.chosen));
        QVERIFY2(FileExists(tree.Path(c.saved)), c.saved.c_str());
        // The field shows the name as saved, with the extension, not as chosen: "MySetup" is shown
        // as "MySetup.tnw".
        QCOMPARE(w.txbSetupFile->text().toStdString(), tree.Path(c.saved));
        QVERIFY(popUp.shown);
    }
    // Names that already end in ".tnw", in any case of letters, get no second extension.
    QVERIFY(!FileExists(tree.Path("x.TNW.tnw")));
    QVERIFY(!FileExists(tree.Path("y.tnw.tnw")));
    // None of the five files existed before its save, so no replace question and no error was
    // raised.
    QVERIFY(harness.dialogs.messages.empty());
}

void MainWindowSetupFilesTest::replacingAFileIsAskedFirst() {
    TempTree tree;
    const std::string file = tree.WriteFile("old.tnw", "kept as it was");
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    // Counts accepted pop-ups, so after No it can be shown that no "Setup saved" pop-up appeared.
    QSignalSpy popUps(&w.PopUps(), &QDialog::accepted);

    // The queued No answers the replace question, which comes up because "old" becomes "old.tnw",
    // a file that already exists.
    harness.dialogs.answers.push_back(MessageAnswer::No);
    SaveAs(w, harness, tree.Path("old"));
    QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
    const Message& question = harness.dialogs.messages.front();
    // The question is text 119, a space, the full path of the existing file, and "?".
    QCOMPARE(question.text, GetText(119) + " " + file + "?");
    QCOMPARE(question.title, GetText(120));
    QVERIFY(question.buttons == MessageButtons::YesNo);
    // After No the file keeps its bytes, no setup file is named, and both menus are back as before
    // the save.
    QCOMPARE(tree.ReadFile("old.tnw"), std::string("kept as it was"));
    QCOMPARE(popUps.count(), 0);
    QVERIFY(w.txbSetupFile->isHidden());
    QVERIFY(w.fraSaveSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());

    // Second attempt: Yes lets the save replace the file, so its bytes become exactly
    // FormatSetupFile of the current setup.
    harness.dialogs.answers.push_back(MessageAnswer::Yes);
    PopUpSeen popUp;
    ClickNextPopUp(w, popUp);
    SaveAs(w, harness, tree.Path("old"));
    QCOMPARE(tree.ReadFile("old.tnw"), FormatSetupFile(harness.CurrentSetup()));
    QCOMPARE(w.txbSetupFile->text().toStdString(), file);
}

void MainWindowSetupFilesTest::filesThatCannotBeReadWholeAreReported() {
    TempTree tree;
    const Setup setup = SetupOf(tree);
    const std::string whole = FormatSetupFile(setup);
    // Without its last line (the empty extension), and with a check value 5 on line 4.
    const std::string endsEarly = whole.substr(0, whole.size() - 2);
    const std::string head = setup.SourceFolder + "\r\n" + setup.TargetFolder + "\r\n 1 \r\n";
    QVERIFY(whole.starts_with(head + " 0 \r\n"));
    const std::string badValue = head + " 5 " + whole.substr(head.size() + 3);
    const std::string early = tree.WriteFile("early.tnw", endsEarly);
    const std::string bad = tree.WriteFile("bad.tnw", badValue);
    const struct {
        std::string path;
        std::string message;
        CheckValue warnIfEarlier;  // line 5: read before the failure or not
    } cases[] = {
        {early, GetText(348) + "\n" + early + "\n\n" + GetText(349), 1},
        {bad, GetText(115) + "\n" + bad, 0},
    };
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    for (const auto& c : cases) {
        // Cleared on each pass, so a size of 1 counts only this load's message.
        harness.dialogs.messages.clear();
        LoadFrom(w, harness, c.path);
        QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(harness.LastMessageText(), c.message);
        QCOMPARE(harness.LastMessageTitle(), GetText(31));
        QVERIFY(harness.dialogs.messages.back().icon == MessageIcon::Exclamation);
        // What was read before the failure is kept, and the folders are shown.
        QCOMPARE(harness.CurrentSetup().SourceFolder, setup.SourceFolder);
        QCOMPARE(harness.CurrentSetup().TargetFolder, setup.TargetFolder);
        QCOMPARE(harness.CurrentSetup().SuppressDetailedReports, CheckValue{1});
        QCOMPARE(harness.CurrentSetup().WarnIfEarlier, c.warnIfEarlier);
        QCOMPARE(w.txbDirectory[0]->text().toStdString(), setup.SourceFolder);
        QCOMPARE(w.txbSetupFile->text().toStdString(), c.path);
        QVERIFY(w.fraMenu->isEnabled());
        // After the open dialog closes, clicks are held back until Clock2 ticks; the tick lets the
        // next pass's menu clicks through.
        w.OnClock2Tick();
    }
}

void MainWindowSetupFilesTest::failedSavesAreReported() {
    TempTree tree;
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    harness.CurrentSetup() = SetupOf(tree);
    PopUpSeen popUp;
    ClickNextPopUp(w, popUp);
    // A save that works comes first, so the setup-file field is visible and the failure can be
    // seen to hide and empty it.
    SaveAs(w, harness, tree.Path("named"));
    QVERIFY(w.txbSetupFile->isVisible());

    // Into a folder that does not exist: the name shown before is dropped.
    const std::string missing = tree.Path("missing/x.tnw");
    SaveAs(w, harness, tree.Path("missing/x"));
    // Text 121, a space, the full path with its extension, and a period.
    QCOMPARE(harness.LastMessageText(), GetText(121) + " " + missing + ".");
    QCOMPARE(harness.LastMessageTitle(), GetText(31));
    QVERIFY(harness.dialogs.messages.back().icon == MessageIcon::Exclamation);
    QVERIFY(!FileExists(missing));
    QVERIFY(w.txbSetupFile->isHidden());
    QVERIFY(w.txbSetupFile->text().isEmpty());
    QVERIFY(w.fraMenu->isEnabled());

    // The next-run file's place is taken by a folder.
    harness.dialogs.messages.clear();
    // A folder at the next-run file's path makes writing that file fail.
    QVERIFY(CreateFolder(harness.NextRunFilePath()));
    OpenSaveSetupMenu(w, false);
    QTest::mouseClick(w.cmdSaveSetupForNextRun, Qt::LeftButton);
    QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
    // Unlike the setup-file failure, this message is text 116 alone, with no path.
    QCOMPARE(harness.LastMessageText(), GetText(116));
    QCOMPARE(harness.LastMessageTitle(), GetText(31));
    // The sub-menu closes and the main menu is enabled again even though the save failed.
    QVERIFY(w.fraSaveSetup->isHidden());
    QVERIFY(w.fraMenu->isEnabled());
}

void MainWindowSetupFilesTest::aMissingTargetIsAskedAboutOnlyAfterStartUp() {
    TempTree tree;
    Setup setup = SetupOf(tree);
    setup.TargetFolder = tree.Path("gone/");
    MainWindowHarness harness;
    // Written before Load, so start-up reads this setup with its missing target.
    harness.WriteNextRunFile(setup);
    QVERIFY(!FolderExists(setup.TargetFolder));

    // At start-up the target is emptied without a word.
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    QVERIFY(harness.dialogs.messages.empty());
    // The missing target is emptied at start-up, while the source, which exists, is kept.
    QVERIFY(harness.CurrentSetup().TargetFolder.empty());
    QCOMPARE(harness.CurrentSetup().SourceFolder, setup.SourceFolder);

    // Afterwards the same setup brings the question; No keeps the target,
    // Yes empties it.
    const std::string file = tree.Path("gone.tnw");
    // Written straight to a file, without the window, so the file still names the missing target.
    QVERIFY(SaveSetupToFile(file, setup));
    // Both answers are tried in turn on a fresh load of the same file, each with its own queued
    // answer.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        harness.dialogs.messages.clear();
        harness.dialogs.answers.push_back(answer);
        LoadFrom(w, harness, file);
        QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
        const Message& question = harness.dialogs.messages.front();
        QCOMPARE(question.title, GetText(59));
        // Text 79 and the target, a fixed sentence naming the target again, then text 82.
        QCOMPARE(question.text, GetText(79) + " " + setup.TargetFolder + "\nTarget folder " +
                                    setup.TargetFolder + " does not exist.\n\n" + GetText(82));
        QVERIFY(question.buttons == MessageButtons::YesNo);
        const bool kept = answer == MessageAnswer::No;
        QCOMPARE(harness.CurrentSetup().TargetFolder, kept ? setup.TargetFolder : std::string());
        QCOMPARE(w.txbDirectory[1]->text().toStdString(),
                 kept ? setup.TargetFolder : std::string());
        // A setup left without a target names no setup file.
        QCOMPARE(w.txbSetupFile->isVisible(), kept);
        // Lets the next load's clicks through after the open dialog closed.
        w.OnClock2Tick();
    }

    // "Load setup from last run" after start-up asks too.
    harness.dialogs.messages.clear();
    harness.dialogs.answers.push_back(MessageAnswer::No);
    // In load mode this button loads the next-run file, which still names the missing target, so
    // the question comes up. No keeps the target.
    OpenSaveSetupMenu(w, true);
    QTest::mouseClick(w.cmdSaveSetupForNextRun, Qt::LeftButton);
    QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(harness.LastMessageTitle(), GetText(59));
    QCOMPARE(harness.CurrentSetup().TargetFolder, setup.TargetFolder);
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowSetupFilesTest)
#include "MainWindowSetupFilesTest.moc"
