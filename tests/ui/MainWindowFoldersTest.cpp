// The three folder fields: what the picker may choose, what is refused and
// with which message, links resolved, write protection, the tooltips, and
// "Clear" and the hint on the fields themselves.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cerrno>

#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "setup/ProgramText.h"
#include "support/FileFaultScope.h"
#include "ui/support/MainWindowHarness.h"
#include "util/DiskSpace.h"

namespace tarnwell::test {
namespace {

// Whether a call is about a write probe in `folder`.
bool IsProbeIn(const std::string& path, const std::string& folder) {
    // The match is a plain string prefix, so `folder` must be spelled the way probe paths are
    // built, final "/" included; the callers pass the target with its "/" and the disk's top after
    // EnsureTrailingBackslash.
    return path.starts_with(folder + kWriteProbePrefix);
}

// Chooses `path` in the picker of field `index`.
void Choose(MainWindowHarness& harness, int index, const std::string& path) {
    // The name is queued before the click because the click is what asks the picker for a folder.
    harness.dialogs.fileNames.push_back(QString::fromStdString(path));
    QTest::mouseClick(harness.Window().cmdSpecifyDirectory[index], Qt::LeftButton);
}

// Reads the text shown in the field, not the setup value; the tests check both, since a refused
// choice must leave each of them unchanged.
std::string Field(MainWindowHarness& harness, int index) {
    return harness.Window().txbDirectory[index]->text().toStdString();
}

}  // namespace

// QtTest runs each private slot as its own test, in declaration order, and every slot builds its
// own TempTree and harness.
class MainWindowFoldersTest : public QObject {
    Q_OBJECT

  private slots:
    void refusesFoldersThatBreakTheRules();
    void acceptsParentsAndChildrenTheRulesAllow();
    void resolvesAChosenLink();
    void refusesAWriteProtectedTarget();
    void aFullTargetIsNotCalledWriteProtected();
    void warnsWhenTheTargetDisksTopCannotBeWritten();
    void longPathsGetATooltip();
    void clearButtonsEmptyTheirField();
    void fieldsExplainHowToFillThem();
};

// Each case picks a folder that must be refused and expects exactly one message with the given
// text and title, with the field left as it was.
void MainWindowFoldersTest::refusesFoldersThatBreakTheRules() {
    TempTree tree;
    MainWindowHarness harness;
    // Load must succeed before the table is built, because its expected texts come from GetText.
    QVERIFY(harness.Load());  // the messages are program texts
    const std::string source = tree.MakeFolder("data/src") + "/";
    const std::string target = tree.MakeFolder("data/tgt") + "/";
    const std::string trash = harness.home.MakeFolder("home/.local/share/Trash/files");
    // `index` is 0 for the source field and 1 for the target field; field 2 is refused the source
    // with the same text and title as the target field.
    const struct {
        int index;
        std::string chosen;
        std::string text;
        std::string title;
    } cases[] = {
        {0, target, GetText(24), "Source disk or folder"},
        {0, tree.MakeFolder("data/tgt/inner"), tree.Path("data/tgt/inner/") + "\n\n" + GetText(25),
         "Source disk or folder"},
        {1, source, GetText(27), "Target disk or folder"},
        {1, tree.Path("data"), tree.Path("data/") + "\n\n" + GetText(28), "Target disk or folder"},
        {2, source, GetText(27), "Target disk or folder"},
        {0, trash, "A recycle bin cannot be a backup source or target.", "Source disk or folder"},
        {1, trash, "A recycle bin cannot be a backup source or target.", "Target disk or folder"},
    };
    // Source and target are set first so that every case has a folder to clash with, and so fields
    // 0 and 1 are not empty in `before`.
    Choose(harness, 0, source);
    Choose(harness, 1, target);
    for (const auto& c : cases) {
        const std::string before = Field(harness, c.index);
        // Cleared on every pass so that the count of 1 means this one choice gave exactly one
        // message.
        harness.dialogs.messages.clear();
        Choose(harness, c.index, c.chosen);
        QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(harness.LastMessageText()), QString::fromStdString(c.text));
        QCOMPARE(QString::fromStdString(harness.LastMessageTitle()),
                 QString::fromStdString(c.title));
        QCOMPARE(Field(harness, c.index), before);
    }
    // After all the refusals the setup still holds the two first choices.
    QCOMPARE(harness.CurrentSetup().SourceFolder, source);
    QCOMPARE(harness.CurrentSetup().TargetFolder, target);
}

void MainWindowFoldersTest::acceptsParentsAndChildrenTheRulesAllow() {
    TempTree tree;
    tree.WriteFile("data/src/a.txt", "a");
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    Choose(harness, 1, tree.MakeFolder("data/tgt"));
    // A parent of the target may be the source; a subfolder of the source the target.
    Choose(harness, 0, tree.Path("data"));
    QCOMPARE(harness.CurrentSetup().SourceFolder, tree.Path("data/"));
    // The new target also lies inside the source "data/", and it is still accepted.
    Choose(harness, 1, tree.MakeFolder("data/src/backup"));
    QCOMPARE(harness.CurrentSetup().TargetFolder, tree.Path("data/src/backup/"));
    QCOMPARE(Field(harness, 1), tree.Path("data/src/backup/"));
    QVERIFY(harness.dialogs.messages.empty() ||
            harness.LastMessageText() == GetText(405));  // the disk's top may be read-only

    // A new source empties the included subfolders and the exclude box.
    ClickCheckBox(harness.Window().chkExcludeFilesInSourceFolder);
    // Both the included list and the exclude box are made non-empty, so that choosing another
    // source has something to clear.
    harness.CurrentSetup().IncludedSubfolders = {"src"};
    Choose(harness, 0, tree.Path("data/src"));
    QVERIFY(harness.CurrentSetup().IncludedSubfolders.empty());
    QCOMPARE(harness.CurrentSetup().ExcludeFilesInSourceFolder, CheckValue{0});
}

void MainWindowFoldersTest::resolvesAChosenLink() {
    TempTree tree;
    // MakeFolder returns a path without a final "/", hence the `real + "/"` below.
    const std::string real = tree.MakeFolder("real");
    tree.MakeSymlink("link", real);
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    Choose(harness, 0, tree.Path("link"));
    // The setup holds the link's target, not the path of the link that was picked.
    QCOMPARE(harness.CurrentSetup().SourceFolder, real + "/");
}

void MainWindowFoldersTest::refusesAWriteProtectedTarget() {
    TempTree tree;
    const std::string target = tree.MakeFolder("readonly") + "/";
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    // Root may write anywhere: the medium refuses the probe file instead.
    FileFaultScope readOnlyMedium([&](FileCall call, const std::string& path) {
        // Only opening a probe file in the target fails, with EROFS; returning 0 lets every other
        // call run normally.
        return call == FileCall::OpenFile && IsProbeIn(path, target) ? EROFS : 0;
    });
    Choose(harness, 1, target);
    // Shows the refusal came from the probe being opened and not from some other check.
    QVERIFY(readOnlyMedium.calls[FileCall::OpenFile] > 0);
    QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(harness.LastMessageText(),
             std::string("The target folder is on a write-protected disk."));
    QCOMPARE(harness.LastMessageTitle(), std::string("Disk is write-protected"));
    QVERIFY(harness.dialogs.messages.back().icon == MessageIcon::Information);
    // Stays empty because no target was set before this choice.
    QVERIFY(harness.CurrentSetup().TargetFolder.empty());
}

void MainWindowFoldersTest::aFullTargetIsNotCalledWriteProtected() {
    TempTree tree;
    const std::string target = tree.MakeFolder("full") + "/";
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    FileFaultScope fullDisk([&](FileCall call, const std::string& path) {
        // Here the probe opens but writing to it fails with ENOSPC, and the message names the
        // system error under the field's usual title.
        return call == FileCall::WriteData && IsProbeIn(path, target) ? ENOSPC : 0;
    });
    Choose(harness, 1, target);
    QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(harness.LastMessageText(),
             std::string("The target folder cannot be written to (No space left on device)."));
    QCOMPARE(harness.LastMessageTitle(), std::string("Target disk or folder"));
    QVERIFY(harness.CurrentSetup().TargetFolder.empty());
}

void MainWindowFoldersTest::warnsWhenTheTargetDisksTopCannotBeWritten() {
    TempTree tree;
    const std::string target = tree.MakeFolder("tgt");
    std::string top = MountPointOf(target);
    // With the final separator only probes directly in the top match; the probe in `target` itself
    // still succeeds unless the target is the top.
    EnsureTrailingBackslash(top);
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    FileFaultScope readOnlyTop([&](FileCall call, const std::string& path) {
        return call == FileCall::OpenFile && IsProbeIn(path, top) ? EACCES : 0;
    });
    Choose(harness, 1, target);
    // Accepted despite the warning: an unwritable top only brings up the GetText(405) message.
    QCOMPARE(harness.CurrentSetup().TargetFolder, target + "/");
    QCOMPARE(harness.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(harness.LastMessageText(), GetText(405));
    QCOMPARE(harness.LastMessageTitle(), std::string("Target disk or folder"));
}

void MainWindowFoldersTest::longPathsGetATooltip() {
    TempTree tree;
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    // 70 and 71 sit on either side of the point where the tooltip starts.
    for (const int length : {70, 71}) {
        // The field shows the path with its final "/".
        const std::size_t name = static_cast<std::size_t>(length) - tree.Root().size() - 1;
        // 'a' for 70 and 'b' for 71, so the two folders are different.
        const std::string folder = tree.MakeFolder(std::string(name, 'a' + (length - 70)));
        Choose(harness, 1, folder);
        QCOMPARE(Field(harness, 1).size(), std::size_t(length));
        // At 70 characters there is no tooltip; at 71 there is one.
        QCOMPARE(harness.Window().txbDirectory[1]->toolTip().isEmpty(), length == 70);
    }
}

void MainWindowFoldersTest::clearButtonsEmptyTheirField() {
    TempTree tree;
    tree.WriteFile("src/a.txt", "a");
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    Choose(harness, 0, tree.Path("src"));
    Choose(harness, 1, tree.MakeFolder("tgt"));
    // The clear buttons show only while their field holds a folder.
    QVERIFY(w.cmdClearFolder[0]->isVisible() && w.cmdClearFolder[1]->isVisible());
    QVERIFY(w.lblTargetFolderIsEmpty->isVisible());

    QTest::mouseClick(w.cmdClearFolder[1], Qt::LeftButton);
    QVERIFY(harness.CurrentSetup().TargetFolder.empty());
    QVERIFY(Field(harness, 1).empty());
    QVERIFY(w.cmdClearFolder[1]->isHidden());
    // Clearing the target also hides the target's empty-folder and free-space labels.
    QVERIFY(w.lblTargetFolderIsEmpty->isHidden() && w.lblFreeSpace->isHidden());

    QTest::mouseClick(w.cmdClearFolder[0], Qt::LeftButton);
    QVERIFY(harness.CurrentSetup().SourceFolder.empty());
    // With no source left, the intro label shows again.
    QVERIFY(w.lblIntro->isVisible());
    QVERIFY(w.cmdClearFolder[0]->isHidden());
    QVERIFY(harness.dialogs.messages.empty() || harness.LastMessageText() == GetText(405));
}

void MainWindowFoldersTest::fieldsExplainHowToFillThem() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    // Clicking the field itself gives a hint and does not open the picker.
    QTest::mouseClick(harness.Window().txbDirectory[0], Qt::LeftButton);
    QCOMPARE(harness.LastMessageText(),
             std::string("Specify a source folder by clicking on the 'Source folder' button."));
    QCOMPARE(harness.LastMessageTitle(), std::string("How to specify a folder"));
    // The hint has no icon, unlike the write-protection notice, which uses Information.
    QVERIFY(harness.dialogs.messages.back().icon == MessageIcon::None);
    QTest::mouseClick(harness.Window().txbDirectory[1], Qt::LeftButton);
    QCOMPARE(harness.LastMessageText(),
             std::string("Specify a target folder by clicking on the 'Target folder' button."));
}

}  // namespace tarnwell::test

// QTEST_MAIN builds the application and runs the slots; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tarnwell::test::MainWindowFoldersTest)
#include "MainWindowFoldersTest.moc"
