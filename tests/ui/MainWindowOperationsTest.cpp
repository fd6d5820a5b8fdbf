// The operation buttons on real folders: a backup of new and modified files
// from the window, the backup-state check after it, and the checks the
// buttons make before anything runs.

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "ui/ConfirmationWindow.h"
#include "ui/ReportWindow.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

constexpr std::time_t kFileTime = 1700000000;

// A source of three files, one of them in the included subfolder "sub",
// and an empty target, kept as the setup of the last run.
struct BackupCase {
    TempTree tree;
    MainWindowHarness harness;

    BackupCase() {
        Setup kept =
            BackupSourceSetup(tree, {"src/a.txt", "src/b.txt", "src/sub/c.txt"}, kFileTime);
        kept.IncludedSubfolders = {"sub"};
        harness.WriteNextRunFile(kept);
        if (!harness.Load()) qFatal("start-up failed");
    }
    std::string ReportText() { return harness.Window().Reports().Text().toStdString(); }
};

// Answers the confirmation window with Yes once it is up.
void ConfirmWithYes() {
    WhenModalShown([](QWidget* modal) {
        auto* confirm = qobject_cast<ui::ConfirmationWindow*>(modal);
        if (!confirm) qFatal("not the confirmation window");
        QTest::mouseClick(confirm->cmdYes, Qt::LeftButton);
    });
}

}  // namespace

class MainWindowOperationsTest : public QObject {
    Q_OBJECT

  private slots:
    void backsUpNewFilesThenFindsNothingToDo();
    void checkIsRefusedWhileTheTargetIsShownEmpty();
    void backupOfAllFilesAsksFirstWhenTheTargetHoldsFiles();
    void listingFilesOfAnEmptySourceFolderSaysSo();
    void reportScreenWithoutAReport();
};

void MainWindowOperationsTest::backsUpNewFilesThenFindsNothingToDo() {
    BackupCase c;
    ui::MainWindow& w = c.harness.Window();
    ConfirmWithYes();
    QTest::mouseClick(w.cmdBackupModifiedFiles, Qt::LeftButton);

    // The only question was whether to keep a report file (No, the default).
    QCOMPARE(c.harness.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(c.harness.LastMessageTitle(), std::string("Report file?"));
    for (const char* file : {"tgt/a.txt", "tgt/b.txt", "tgt/sub/c.txt"})
        QVERIFY2(FileExists(c.tree.Path(file)), file);
    const std::string report = c.ReportText();
    QVERIFY2(report.find("    2 files in ") != std::string::npos, report.c_str());
    QVERIFY2(report.find("    1 file  in ") != std::string::npos, report.c_str());
    QVERIFY2(report.find("Number of files copied: 3") != std::string::npos, report.c_str());
    QVERIFY(w.Reports().isVisible());
    // The window is usable again and shows the target as it now is.
    QVERIFY(w.cmdBackupModifiedFiles->isEnabled());
    QVERIFY(w.cmdEmptyTargetFolder->isVisible());

    QTest::mouseClick(w.cmdCheckBackupState, Qt::LeftButton);
    const std::string check = c.ReportText();
    QVERIFY2(check.find("All files backed up.") != std::string::npos, check.c_str());
    QVERIFY(check.find("Number of files copied") == std::string::npos);
}

void MainWindowOperationsTest::checkIsRefusedWhileTheTargetIsShownEmpty() {
    BackupCase c;
    ui::MainWindow& w = c.harness.Window();
    QVERIFY(w.lblTargetFolderIsEmpty->isVisible());
    QTest::mouseClick(w.cmdCheckBackupState, Qt::LeftButton);
    QCOMPARE(c.harness.LastMessageText(), GetText(32));
    QCOMPARE(c.harness.LastMessageTitle(), std::string("Check backup state"));
    QVERIFY(c.ReportText().empty());
}

void MainWindowOperationsTest::backupOfAllFilesAsksFirstWhenTheTargetHoldsFiles() {
    BackupCase c;
    c.tree.WriteFile("tgt/older.txt", "x");
    c.harness.dialogs.answers.push_back(MessageAnswer::No);
    QTest::mouseClick(c.harness.Window().cmdBackupAllFiles, Qt::LeftButton);
    QCOMPARE(c.harness.LastMessageTitle(), std::string("Confirmation"));
    QCOMPARE(c.harness.LastMessageText(),
             c.tree.Path("tgt/") +
                 " has files or folders.\nAre you sure you wish to backup ALL files (not just "
                 "modified files)?");
    QVERIFY(!FileExists(c.tree.Path("tgt/a.txt")));
}

void MainWindowOperationsTest::listingFilesOfAnEmptySourceFolderSaysSo() {
    TempTree tree;
    tree.MakeFolder("src/only-folders");
    MainWindowHarness harness;
    Setup kept;
    kept.SourceFolder = tree.Path("src/");
    harness.WriteNextRunFile(kept);
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    QCOMPARE(w.cmdListSubFolders->text().toStdString(), GetText(21));
    QTest::mouseClick(w.cmdListSubFolders, Qt::LeftButton);
    QCOMPARE(harness.LastMessageText(), GetText(379));
    QCOMPARE(harness.LastMessageTitle(), GetText(21));
}

void MainWindowOperationsTest::reportScreenWithoutAReport() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    QTest::mouseClick(harness.Window().cmdReportScreen, Qt::LeftButton);
    QCOMPARE(harness.LastMessageText(), GetText(111));
    QCOMPARE(harness.LastMessageTitle(), std::string("Display report screen"));
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowOperationsTest)
#include "MainWindowOperationsTest.moc"
