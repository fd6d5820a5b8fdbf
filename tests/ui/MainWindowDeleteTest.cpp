// "Delete/wipe target files" from the main window: the button's checks, the
// questions in their order with each answer, the confirmation window's
// deletion forms, and the report of a run.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "ui/ConfirmationWindow.h"
#include "ui/MainWindowPlaces.h"
#include "ui/ReportWindow.h"
#include "ui/Twips.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

// This is the title that every message from the delete command is expected to carry.
constexpr char kCaption[] = "Delete/wipe target files";

// A target holding a file of its own and one in a subfolder, kept as the
// setup of the last run with the report file (named in the tree) and the
// file extension given.
struct DeleteCase {
    TempTree tree;
    MainWindowHarness harness;

    // With the default empty arguments no report file is kept and FileExtension is empty; the
    // report file, when given, is placed inside the temporary tree.
    explicit DeleteCase(const std::string& reportFileName = {}, const std::string& extension = {}) {
        tree.WriteFile("src/a.txt", "a");
        tree.WriteFile("tgt/top.txt", "top");
        tree.WriteFile("tgt/sub/inner.txt", "inner");
        Setup kept;
        kept.SourceFolder = tree.Path("src/");
        kept.TargetFolder = tree.Path("tgt/");
        if (!reportFileName.empty()) kept.ReportFile = tree.Path(reportFileName);
        kept.FileExtension = extension;
        harness.WriteNextRunFile(kept);
        // qFatal is used because a constructor cannot report a failed QVERIFY back to the test.
        if (!harness.Load()) qFatal("start-up failed");
    }
    ui::MainWindow& Window() { return harness.Window(); }
    void Press() { QTest::mouseClick(Window().cmdDeleteAllBackupFiles, Qt::LeftButton); }
    // Both files are checked, the one at the top and the one in a subfolder, so a partial deletion
    // also counts as something deleted.
    bool NothingDeleted() const {
        return FileExists(tree.Path("tgt/top.txt")) && FileExists(tree.Path("tgt/sub/inner.txt"));
    }
    std::string ReportText() { return Window().Reports().Text().toStdString(); }
};

// What the confirmation window showed when it came up.
struct ConfirmShown {
    QString caption;
    QString description;
    // Each value is recorded while the window is up, because the Yes or No click closes it.
    bool warningShown = false;
    bool noFocused = false;
    int widthTwips = 0;
    int topTwips = 0;
    int frameTopTwips = 0;  // its title bar's top, where the desktop draws one
    QString targetLine;
};

// Answers the confirmation window with Yes or No once it is up, keeping what it showed.
void AnswerConfirmation(bool yes, ConfirmShown& shown) {
    WhenModalShown([yes, &shown](QWidget* modal) {
        auto* confirm = qobject_cast<ui::ConfirmationWindow*>(modal);
        if (!confirm) qFatal("not the confirmation window");
        shown.caption = confirm->windowTitle();
        shown.description = confirm->lblDescr->text();
        shown.warningShown = !confirm->lblDeletionWarning->isHidden();
        shown.noFocused = confirm->focusWidget() == confirm->cmdNo;
        shown.widthTwips = ui::Twips::FromPixels(confirm->width(), confirm);
        shown.topTwips = ui::WindowRectTwips(confirm).y();
        shown.frameTopTwips = ui::Twips::FromPixels(confirm->frameGeometry().y(), confirm);
        if (!confirm->lblTargetFolder->isHidden())
            shown.targetLine = confirm->lblTargetFolder->text();
        QTest::mouseClick(yes ? confirm->cmdYes : confirm->cmdNo, Qt::LeftButton);
    });
}

}  // namespace

class MainWindowDeleteTest : public QObject {
    Q_OBJECT

  private slots:
    void refusesWithoutATargetOrWithAnEmptyOne();
    void reportFileQuestionYesOpensTheChooserAndStops();
    void cancelToTheOverwriteQuestionDeletesNothing();
    void declinedConfirmationDeletesNothing();
    void confirmedWipeDeletesAndReports();
};

// First, with no setup there is no target and the button refuses. Then, with a target that holds
// nothing, it shows text 86 as the only message and asks nothing more.
void MainWindowDeleteTest::refusesWithoutATargetOrWithAnEmptyOne() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    QTest::mouseClick(harness.Window().cmdDeleteAllBackupFiles, Qt::LeftButton);
    QCOMPARE(harness.LastMessageText(),
             std::string("The target disk or folder must first be specified."));
    QCOMPARE(harness.LastMessageTitle(), std::string(kCaption));

    TempTree tree;
    MainWindowHarness emptyTarget;
    Setup kept;
    kept.SourceFolder = tree.MakeFolder("src/");
    kept.TargetFolder = tree.MakeFolder("tgt/");
    emptyTarget.WriteNextRunFile(kept);
    QVERIFY(emptyTarget.Load());
    QTest::mouseClick(emptyTarget.Window().cmdDeleteAllBackupFiles, Qt::LeftButton);
    QCOMPARE(emptyTarget.LastMessageText(), GetText(86));
    QCOMPARE(emptyTarget.LastMessageTitle(), std::string(kCaption));
    QCOMPARE(emptyTarget.dialogs.messages.size(), std::size_t{1});
}

void MainWindowDeleteTest::reportFileQuestionYesOpensTheChooserAndStops() {
    // A backup's report file is put aside, so the question comes up.
    DeleteCase c("Backup report.txt");
    // A lone Yes answers the report-file question; the test expects the file chooser to open and
    // the command to stop with nothing deleted, no report shown, and the report box still empty.
    c.harness.dialogs.answers = {MessageAnswer::Yes};
    c.Press();
    QCOMPARE(c.harness.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(c.harness.LastMessageText(),
             std::string("Do you wish to list the files deleted in a report file?"));
    QCOMPARE(c.harness.LastMessageTitle(), std::string("Report file?"));
    QCOMPARE(c.harness.dialogs.fileDialogs.size(), std::size_t{1});
    QCOMPARE(c.harness.dialogs.fileDialogs[0].title, QStringLiteral("Specify report file"));
    QVERIFY(c.Window().txbReportFile->text().isEmpty());
    QVERIFY(c.NothingDeleted());
    QVERIFY(!c.Window().Reports().isVisible());
}

void MainWindowDeleteTest::cancelToTheOverwriteQuestionDeletesNothing() {
    DeleteCase c;
    // The first No answers the report-file question (messages[0]); Cancel answers the overwrite
    // question that follows, and that ends the command.
    c.harness.dialogs.answers = {MessageAnswer::No, MessageAnswer::Cancel};
    c.Press();
    QCOMPARE(c.harness.dialogs.messages.size(), std::size_t{2});
    const Message& question = c.harness.dialogs.messages[1];
    QCOMPARE(question.text, std::string("Target files will be deleted\n"
                                        "Do you wish to overwrite them before deletion?"));
    QCOMPARE(question.title, std::string(kCaption));
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    // Cancel is the default answer, so pressing Enter in this question also deletes nothing.
    QCOMPARE(question.defaultAnswer, MessageAnswer::Cancel);
    QVERIFY(c.NothingDeleted());
    QVERIFY(!c.Window().Reports().isVisible());
}

void MainWindowDeleteTest::declinedConfirmationDeletesNothing() {
    // The extension "txt" appears in the confirmation's wording as "(with extension 'txt')".
    DeleteCase c("list.txt", "txt");
    QFont bold = c.Window().txbDirectory[1]->font();
    bold.setBold(true);
    c.Window().txbDirectory[1]->setFont(bold);
    c.harness.dialogs.answers = {MessageAnswer::No};  // delete without overwriting
    ConfirmShown shown;
    AnswerConfirmation(false, shown);
    c.Press();

    QCOMPARE(shown.caption, QStringLiteral("Delete files"));
    QCOMPARE(shown.description,
             QStringLiteral("Are you sure you wish to delete (without overwriting) all files "
                            "(with extension 'txt'),\n"
                            "subfolders (and their subfolders) in the target folder?"));
    QVERIFY(shown.warningShown);
    QVERIFY(shown.noFocused);
    // The window is checked in twips, which keeps the expected 9000 independent of screen
    // resolution.
    QCOMPARE(shown.widthTwips, 9000);
    // It names the folder it empties, and stands below the target folder box
    // without covering it.
    QCOMPARE(shown.targetLine, QString::fromStdString("Target folder: " + c.tree.Path("tgt/")));
    // boxBottom is the bottom of the target folder box in desktop twips: the main window's top
    // plus the box's bottom within that window.
    const int boxBottom =
        ui::WindowRectTwips(&c.Window()).y() +
        ui::ControlRectTwips(&c.Window(), ui::MainControl::kTargetFolderBox).bottom();
    // The title bar must start within 30 twips of the box's bottom, and the client area must not
    // start above it, so the box stays uncovered.
    QVERIFY2(std::abs(shown.frameTopTwips - boxBottom) <= 30 && shown.topTwips >= boxBottom,
             qPrintable(
                 QString("%1 %2 %3").arg(shown.frameTopTwips).arg(shown.topTwips).arg(boxBottom)));
    QVERIFY(c.NothingDeleted());
    QVERIFY(!c.Window().txbDirectory[1]->font().bold());
    QVERIFY(!c.Window().Reports().isVisible());
}

void MainWindowDeleteTest::confirmedWipeDeletesAndReports() {
    DeleteCase c;
    // No refuses a report file; Yes to the overwrite question chooses wiping, which gives the
    // "Wipe and delete files" caption.
    c.harness.dialogs.answers = {MessageAnswer::No, MessageAnswer::Yes};  // no report file; wipe
    ConfirmShown shown;
    AnswerConfirmation(true, shown);
    c.Press();

    QCOMPARE(shown.caption, QStringLiteral("Wipe and delete files"));
    QCOMPARE(shown.description,
             QStringLiteral("Are you sure you wish to overwrite and delete all files,\n"
                            "subfolders (and their subfolders) in the target folder?"));
    QVERIFY(!FileExists(c.tree.Path("tgt/top.txt")));
    QVERIFY(!FolderExists(c.tree.Path("tgt/sub")));
    // Only the target's contents go: the subfolder is removed with its file, and the target folder
    // itself remains.
    QVERIFY(FolderExists(c.tree.Path("tgt")));
    const std::string report = c.ReportText();
    // Each line is only searched for, so their order in the report is not checked; the subfolder
    // and the top folder count one file each, two in all.
    for (const char* line : {"    1 file  in {target folder}sub/  One file deleted.",
                             "    1 file  in {target folder}  One file deleted.",
                             "Number of files deleted: 2", "No file deletion errors."}) {
        QVERIFY2(report.find(line) != std::string::npos, report.c_str());
    }
    ui::ReportWindow& reportWindow = c.Window().Reports();
    QVERIFY(reportWindow.isVisible());
    // After the run, the report window is titled with the target path.
    QCOMPARE(reportWindow.windowTitle().toStdString(), c.tree.Path("tgt/"));
    QVERIFY(c.Window().cmdDeleteAllBackupFiles->isEnabled());
    // The target is empty now, and the window says so.
    QVERIFY(c.Window().lblTargetFolderIsEmpty->isVisible());
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowDeleteTest)
#include "MainWindowDeleteTest.moc"
