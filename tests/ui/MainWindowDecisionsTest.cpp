// The engine's questions answered in the main window's own windows: an
// existing report file, a source file older than its backup; and the two
// modes of "List included subfolders".

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "ui/ConfirmationWindow.h"
#include "ui/OlderFileWindow.h"
#include "ui/ReportFileOptionsWindow.h"
#include "ui/ReportWindow.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

// kOld is earlier than kNew, so a source stamped kOld is older than a backup stamped kNew.
constexpr std::time_t kOld = 1600000000;
constexpr std::time_t kNew = 1700000000;

// Answers the confirmation with Yes, then the next window with `answer`.
template <typename Window>
void ConfirmThen(std::function<void(Window*)> answer) {
    // The callbacks are nested: the second WhenModalShown is registered only after Yes is clicked
    // in the confirmation, so the window it catches is the question that follows. qFatal stops the
    // whole run if any other window appears first.
    WhenModalShown([answer](QWidget* modal) {
        auto* confirm = qobject_cast<ui::ConfirmationWindow*>(modal);
        if (!confirm) qFatal("not the confirmation window");
        QTest::mouseClick(confirm->cmdYes, Qt::LeftButton);
        WhenModalShown([answer](QWidget* next) {
            auto* window = qobject_cast<Window*>(next);
            if (!window) qFatal("not the expected question window");
            answer(window);
        });
    });
}

// This gives the text of the main window's report window as a std::string, which the tests search
// for expected lines.
std::string ReportText(MainWindowHarness& harness) {
    return harness.Window().Reports().Text().toStdString();
}

}  // namespace

class MainWindowDecisionsTest : public QObject {
    Q_OBJECT

  private slots:
    void existingReportFileCanBeLeftAlone();
    void olderSourceFileCanBeSkipped();
    void listsTheIncludedSubfolders();
    void listsTheFilesOfTheSourceFolder();
};

// The report file already exists. Choosing "disable" in its options window leaves that file as it
// was, still lets the backup copy a.txt, and sets DisableOutputToFile, both in the setup and in
// its check box.
void MainWindowDecisionsTest::existingReportFileCanBeLeftAlone() {
    TempTree tree;
    tree.WriteFile("src/a.txt", "a");
    const std::string reportFile = tree.WriteFile("report.txt", "earlier report");
    MainWindowHarness harness;
    Setup kept;
    kept.SourceFolder = tree.Path("src/");
    // MakeFolder gives the path without an ending separator, so "/" is added to match the form of
    // tree.Path("src/").
    kept.TargetFolder = tree.MakeFolder("tgt") + "/";
    kept.ReportFile = reportFile;
    harness.WriteNextRunFile(kept);
    QVERIFY(harness.Load());

    ConfirmThen<ui::ReportFileOptionsWindow>([](ui::ReportFileOptionsWindow* options) {
        options->optDisableReport->setChecked(true);
        QTest::mouseClick(options->cmdConfirm, Qt::LeftButton);
    });
    QTest::mouseClick(harness.Window().cmdBackupModifiedFiles, Qt::LeftButton);
    QVERIFY(FileExists(tree.Path("tgt/a.txt")));
    QCOMPARE(tree.ReadFile("report.txt"), std::string("earlier report"));
    QCOMPARE(harness.CurrentSetup().DisableOutputToFile, CheckValue{1});
    QVERIFY(harness.Window().chkDisableOutputToFile->isChecked());
}

// The source copy is older than its backup; with WarnIfEarlier set to 1, the engine asks before
// copying. Choosing Skip leaves the backup as it was and the run reports 0 files copied.
void MainWindowDecisionsTest::olderSourceFileCanBeSkipped() {
    TempTree tree;
    tree.WriteFile("src/a.txt", "older source");
    tree.SetModified("src/a.txt", kOld);
    tree.WriteFile("tgt/a.txt", "newer backup");
    tree.SetModified("tgt/a.txt", kNew);
    MainWindowHarness harness;
    Setup kept;
    kept.SourceFolder = tree.Path("src/");
    kept.TargetFolder = tree.Path("tgt/");
    kept.WarnIfEarlier = 1;
    harness.WriteNextRunFile(kept);
    QVERIFY(harness.Load());

    QString asked;
    ConfirmThen<ui::OlderFileWindow>([&](ui::OlderFileWindow* question) {
        // The intro text is captured inside the handler, because the window is closed by the
        // confirm click that follows.
        asked = question->lblIntro->text();
        question->optSkip->setChecked(true);
        QTest::mouseClick(question->cmdConfirm, Qt::LeftButton);
    });
    QTest::mouseClick(harness.Window().cmdBackupModifiedFiles, Qt::LeftButton);
    QVERIFY(asked.contains("How do you wish to proceed?"));
    QCOMPARE(tree.ReadFile("tgt/a.txt"), std::string("newer backup"));
    QVERIFY(ReportText(harness).find("Number of files copied: 0") != std::string::npos);
}

void MainWindowDecisionsTest::listsTheIncludedSubfolders() {
    TempTree tree;
    tree.WriteFile("src/top.txt", "t");
    tree.WriteFile("src/sub/one.txt", "1");
    MainWindowHarness harness;
    Setup kept;
    kept.SourceFolder = tree.Path("src/");
    kept.IncludedSubfolders = {"sub"};
    harness.WriteNextRunFile(kept);
    QVERIFY(harness.Load());
    QCOMPARE(harness.Window().cmdListSubFolders->text().toStdString(), GetText(19));

    QTest::mouseClick(harness.Window().cmdListSubFolders, Qt::LeftButton);
    const std::string report = ReportText(harness);
    // The report line lists the subfolder under the "{source folder}" placeholder, not its full
    // path; the count and spacing are part of the expected text.
    QVERIFY2(report.find("    1 file  in {source folder}sub/") != std::string::npos,
             report.c_str());
    QCOMPARE(harness.Window().Reports().windowTitle(), QString("List included subfolders"));
    // Listing opens no message box; the result appears only in the report window.
    QVERIFY(harness.dialogs.messages.empty());
}

void MainWindowDecisionsTest::listsTheFilesOfTheSourceFolder() {
    TempTree tree;
    // b.txt is written before A.txt, yet A.txt must be listed first, so the listing does not
    // follow the order of creation; the sizes, 1 and 2 bytes, are the lengths of the contents
    // written.
    tree.WriteFile("src/b.txt", "bb");
    tree.WriteFile("src/A.txt", "a");
    MainWindowHarness harness;
    Setup kept;
    kept.SourceFolder = tree.Path("src/");
    harness.WriteNextRunFile(kept);
    QVERIFY(harness.Load());
    QCOMPARE(harness.Window().cmdListSubFolders->text().toStdString(), GetText(21));

    QTest::mouseClick(harness.Window().cmdListSubFolders, Qt::LeftButton);
    const std::string report = ReportText(harness);
    const std::size_t first = report.find("A.txt (1 bytes)");
    const std::size_t second = report.find("b.txt (2 bytes)");
    QVERIFY2(first != std::string::npos && second != std::string::npos && first < second,
             report.c_str());
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowDecisionsTest)
#include "MainWindowDecisionsTest.moc"
