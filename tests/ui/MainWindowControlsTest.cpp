// The window's own rules: the file-extension box, the pause boxes under
// "Suppress display of detailed report", the lists, the one-second clock,
// the swallowed release after a file dialog, focus, and enabling while an
// operation runs.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "setup/ProgramText.h"
#include "ui/HelpWindow.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {

// Drives the main window through MainWindowHarness, which loads it and records dialogs, and checks
// controls against the harness's current Setup.
class MainWindowControlsTest : public QObject {
    Q_OBJECT

  private slots:
    void extensionBoxCleansWhatWasTyped();
    void suppressingDetailsRemembersThePauseBoxes();
    void listsWriteTheirIndexIntoTheSetup();
    void clockKeepsTheReportFileControlsInStep();
    void clockGivesLongReportFileNamesATooltip();
    void releaseAfterAFileDialogIsIgnoredForASecond();
    void focusGoesToTheNextStep();
    void runningOperationDisablesAllButQuit();
    void checkingNoticeIsRestored();
    void helpOpensTheViewerBesideTheWindow();
};

void MainWindowControlsTest::extensionBoxCleansWhatWasTyped() {
    // Each case gives what is typed, what the box and Setup::FileExtension keep after leaving it,
    // and whether a length message appears. Upper case becomes lower and digits drop out ("MP3"
    // keeps "mp"); "*" is removed and the empty result brings the message; "docxxx" is kept, yet
    // its length brings the message; "?" is kept.
    const struct {
        const char* typed;
        const char* kept;
        bool lengthMessage;
    } cases[] = {
        {"MP3", "mp", false},       {"JPEG1", "jpeg", false}, {"*", "", true},
        {"docxxx", "docxxx", true}, {"t?t", "t?t", false},
    };
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    QLineEdit* box = harness.Window().txbFileExtension;
    for (const auto& c : cases) {
        // The messages and the box are reset in each round, so the counts refer to this case
        // alone.
        harness.dialogs.messages.clear();
        box->clear();
        QTest::keyClicks(box, c.typed);
        // Return leaves the box, which is when the cleaning runs.
        QTest::keyClick(box, Qt::Key_Return);  // leaving the box
        QCOMPARE(box->text(), QString(c.kept));
        QCOMPARE(harness.CurrentSetup().FileExtension, std::string(c.kept));
        QCOMPARE(harness.dialogs.messages.size(), std::size_t{c.lengthMessage ? 1u : 0u});
        if (c.lengthMessage) QCOMPARE(harness.LastMessageTitle(), std::string("File extension"));
    }
}

void MainWindowControlsTest::suppressingDetailsRemembersThePauseBoxes() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    ClickCheckBox(w.chkPauseAfterFirstCopy);
    QCOMPARE(harness.CurrentSetup().PauseAfterFirstCopy, CheckValue{1});

    // Suppressing details unchecks and disables both pause boxes and writes 0 into the setup,
    // while the window remembers which box was checked.
    ClickCheckBox(w.chkSuppressDetailedReports);
    QCOMPARE(harness.CurrentSetup().SuppressDetailedReports, CheckValue{1});
    for (QCheckBox* pause : {w.chkPauseAfterFirstCopy, w.chkPauseAfterFirstDelete}) {
        QVERIFY(!pause->isChecked());
        QVERIFY(!pause->isEnabled());
    }
    QCOMPARE(harness.CurrentSetup().PauseAfterFirstCopy, CheckValue{0});

    // Unchecked again, exactly the box that was checked before comes back.
    ClickCheckBox(w.chkSuppressDetailedReports);
    QVERIFY(w.chkPauseAfterFirstCopy->isChecked());
    QVERIFY(!w.chkPauseAfterFirstDelete->isChecked());
    QVERIFY(w.chkPauseAfterFirstCopy->isEnabled() && w.chkPauseAfterFirstDelete->isEnabled());
    QCOMPARE(harness.CurrentSetup().PauseAfterFirstCopy, CheckValue{1});
    QCOMPARE(harness.CurrentSetup().PauseAfterFirstDelete, CheckValue{0});
}

void MainWindowControlsTest::listsWriteTheirIndexIntoTheSetup() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the signal
    // is emitted by hand to make the handler write the setup.
    w.cboPercent->setCurrentIndex(2);
    emit w.cboPercent->activated(2);
    QCOMPARE(w.cboPercent->currentText(), QString("30%"));
    // Index 2 of the list shows 30%, and SizePercent reads 30 back from the setup.
    QCOMPARE(SizePercent(harness.CurrentSetup()), std::int16_t{30});
    w.cboModifiedSince->setCurrentIndex(4);
    emit w.cboModifiedSince->activated(4);
    QCOMPARE(harness.CurrentSetup().ModifiedSinceIndex, std::int16_t{4});

    // A check box writes its field the moment it changes.
    ClickCheckBox(w.chkWarnIfSmaller);
    QCOMPARE(harness.CurrentSetup().WarnIfSmaller, CheckValue{1});
    // Each keystroke updates ExcludedFilepaths; the box does not need to be left.
    QTest::keyClicks(w.txbExcludedFilepaths, "temp,cache");
    QCOMPARE(harness.CurrentSetup().ExcludedFilepaths, std::string("temp,cache"));
}

void MainWindowControlsTest::clockKeepsTheReportFileControlsInStep() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    // With no report file, the tick hides that file's Clear button at index 4 and disables the box
    // that turns file output off.
    w.OnClockTick();
    QVERIFY(w.cmdClearFolder[4]->isHidden());
    QVERIFY(!w.chkDisableOutputToFile->isEnabled());
    // The Clear button at index 2 stays hidden until excluded paths are typed, as the second tick
    // shows.
    QVERIFY(w.cmdClearFolder[2]->isHidden());

    // fileNames queues the answer the next file dialog gives; the report button takes it from a
    // Save dialog.
    harness.dialogs.fileNames.push_back(QString::fromStdString(harness.home.Path("report.txt")));
    QTest::mouseClick(w.cmdReportFile, Qt::LeftButton);
    QCOMPARE(harness.CurrentSetup().ReportFile, harness.home.Path("report.txt"));
    QCOMPARE(w.txbReportFile->text().toStdString(), harness.home.Path("report.txt"));
    QVERIFY(harness.dialogs.fileDialogs.back().kind == ui::FileDialogRequest::Kind::Save);
    QCOMPARE(harness.dialogs.fileDialogs.back().title, QString("Specify report file"));
    QCOMPARE(harness.dialogs.fileDialogs.back().filter, QString(".txt files (*.txt)"));
    QTest::keyClicks(w.txbExcludedFilepaths, "tmp");
    // This tick brings the controls in line with the report file and excluded paths just set.
    w.OnClockTick();
    QVERIFY(w.cmdClearFolder[4]->isVisible());
    QVERIFY(w.chkDisableOutputToFile->isEnabled());
    QVERIFY(w.cmdClearFolder[2]->isVisible());
    ClickCheckBox(w.chkDisableOutputToFile);
    QCOMPARE(harness.CurrentSetup().DisableOutputToFile, CheckValue{1});

    // The setup loses its report file another way (as a loaded setup may):
    // within one tick output is no longer disabled and cannot be.
    harness.CurrentSetup().ReportFile.clear();
    // A single tick resets DisableOutputToFile to 0 and disables the box.
    w.OnClockTick();
    QCOMPARE(harness.CurrentSetup().DisableOutputToFile, CheckValue{0});
    QVERIFY(!w.chkDisableOutputToFile->isChecked());
    QVERIFY(!w.chkDisableOutputToFile->isEnabled());
    QVERIFY(w.cmdClearFolder[4]->isHidden());

    // "Clear" beside the report file does the same at once.
    harness.dialogs.fileNames.push_back(QString::fromStdString(harness.home.Path("r2.txt")));
    // Ending the one-second pause after the earlier file dialog; otherwise the next click would be
    // ignored.
    w.OnClock2Tick();
    QTest::mouseClick(w.cmdReportFile, Qt::LeftButton);
    w.OnClockTick();
    ClickCheckBox(w.chkDisableOutputToFile);
    // Clear empties the report file, unchecks the output box and hides itself without waiting for
    // a tick.
    QTest::mouseClick(w.cmdClearFolder[4], Qt::LeftButton);
    QVERIFY(harness.CurrentSetup().ReportFile.empty());
    QVERIFY(w.txbReportFile->text().isEmpty());
    QVERIFY(!w.chkDisableOutputToFile->isChecked());
    QVERIFY(w.cmdClearFolder[4]->isHidden());
}

void MainWindowControlsTest::clockGivesLongReportFileNamesATooltip() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    // 60 is the longest path without a tooltip, e.g. 61 gives "/" plus 56 r's plus ".txt" and gets
    // the full path as its tooltip.
    for (const int length : {60, 61}) {
        const std::string path =
            "/" + std::string(static_cast<std::size_t>(length - 5), 'r') + ".txt";
        harness.CurrentSetup().ReportFile = path;
        // The setup is copied into the controls before the tick reads the box.
        harness.Window().RefreshControlsFromSetup();
        harness.Window().OnClockTick();
        QCOMPARE(harness.Window().txbReportFile->toolTip().toStdString(),
                 length > 60 ? path : std::string());
    }
}

void MainWindowControlsTest::releaseAfterAFileDialogIsIgnoredForASecond() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    // With no queued file name the dialog is cancelled, which still starts Clock2 as a one-shot
    // timer of one second.
    QTest::mouseClick(w.cmdReportFile, Qt::LeftButton);  // cancelled
    QVERIFY(w.DialogJustClosed);
    QVERIFY(w.Clock2.isActive());
    QCOMPARE(w.Clock2.interval(), 1000);
    QVERIFY(w.Clock2.isSingleShot());

    harness.dialogs.messages.clear();
    // Within that second, a click on another button does nothing, as the empty message list shows.
    QTest::mouseClick(w.cmdCheckBackupState, Qt::LeftButton);
    QVERIFY(harness.dialogs.messages.empty());

    // Once Clock2 has fired, the same click runs and complains about the missing source folder.
    w.OnClock2Tick();
    QTest::mouseClick(w.cmdCheckBackupState, Qt::LeftButton);
    QCOMPARE(harness.LastMessageText(),
             std::string("The source disk or folder must first be specified."));
    QCOMPARE(harness.LastMessageTitle(), std::string("Check backup state"));
}

void MainWindowControlsTest::focusGoesToTheNextStep() {
    TempTree tree;
    const std::string source = tree.MakeFolder("src");
    const std::string target = tree.MakeFolder("tgt");
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    // Focus starts on the first Specify button and moves on after each folder is chosen.
    QCOMPARE(w.focusWidget(), w.cmdSpecifyDirectory[0]);
    harness.dialogs.fileNames.push_back(QString::fromStdString(source));
    w.OnSpecifyDirectoryClicked(0);
    QCOMPARE(w.focusWidget(), w.cmdSpecifyDirectory[1]);
    harness.dialogs.fileNames.push_back(QString::fromStdString(target));
    w.OnSpecifyDirectoryClicked(1);
    // With both folders set, FocusNextStep puts the focus on the backup of new and modified files.
    w.FocusNextStep();
    QCOMPARE(w.focusWidget(), w.cmdBackupModifiedFiles);

    // The mouse over a button gives it the focus.
    QEvent enter(QEvent::Enter);
    // An Enter event alone, with no click, moves the focus.
    QApplication::sendEvent(w.cmdHelp, &enter);
    QCOMPARE(w.focusWidget(), w.cmdHelp);
}

void MainWindowControlsTest::runningOperationDisablesAllButQuit() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    ui::MainWindow& w = harness.Window();
    // Suppressing details first lets the final check confirm that re-enabling keeps the pause
    // boxes off.
    ClickCheckBox(w.chkSuppressDetailedReports);
    w.SetMainControlsEnabled(false);
    // The list includes labels, e.g. the files-in-use warning, which are disabled as well.
    for (QWidget* control : std::initializer_list<QWidget*>{
             w.cmdBackupModifiedFiles, w.cmdSpecifyDirectory[0], w.chkWarnIfEarlier, w.cboPercent,
             w.txbFileExtension, w.lblWarningReFilesInUse, w.cmdReportFile, w.cmdHelp}) {
        // The object name in the message identifies any control left enabled.
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    }
    QVERIFY(w.cmdQuit->isEnabled());
    // The report window, a window of its own, keeps its buttons.
    QVERIFY(w.Reports().cmdPauseContinue->isEnabled());
    // Both report-window buttons stay usable while an operation runs.
    QVERIFY(w.Reports().cmdCancelClose->isEnabled());

    // The clock does not hand a control back while the operation runs.
    harness.CurrentSetup().ReportFile = "/tmp/report.txt";
    // A report file is set, which would normally enable the output box on a tick, but not while
    // the controls are off.
    w.OnClockTick();
    QVERIFY(!w.chkDisableOutputToFile->isEnabled());

    w.SetMainControlsEnabled(true);
    QVERIFY(w.cmdBackupModifiedFiles->isEnabled());
    QVERIFY(w.lblWarningReFilesInUse->isEnabled());
    // Re-enabling applies the report-file rule at once, so the box is enabled with the file set
    // above.
    QVERIFY(w.chkDisableOutputToFile->isEnabled());
    // The pause boxes stay off while detailed reports are suppressed.
    QVERIFY(!w.chkPauseAfterFirstCopy->isEnabled());
}

void MainWindowControlsTest::checkingNoticeIsRestored() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    QLabel* label = harness.Window().lblWarningReFilesInUse;
    // The caption and colour are saved so the test can check that they come back exactly.
    const QString caption = label->text();
    const QColor colour = label->palette().color(QPalette::WindowText);
    // The label is hidden first, so showing the notice must make it visible and hiding the notice
    // must hide it again.
    label->hide();

    harness.Window().ShowCheckingNotice(true);
    QCOMPARE(label->text(), QString("Now checking for file existence ..."));
    // Red, as readable on the window as text must be; 10 points where the desktop's are 8.
    const QColor red = label->palette().color(QPalette::WindowText);
    // A hue of 0 is red; the contrast against the window background must be at least 4.5 to 1.
    QCOMPARE(red.hslHue(), 0);
    QVERIFY(ui::ContrastRatio(red, label->palette().color(QPalette::Window)) >= 4.5);
    // The size is scaled from the application font by 10/8, e.g. 8 points gives 10 and 10 points
    // gives 12.5.
    QCOMPARE(label->font().pointSizeF(), QApplication::font().pointSizeF() * 10 / 8);
    QVERIFY(label->isVisible());

    harness.Window().ShowCheckingNotice(false);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    QVERIFY(label->isHidden());
}

void MainWindowControlsTest::helpOpensTheViewerBesideTheWindow() {
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    QTest::mouseClick(harness.Window().cmdHelp, Qt::LeftButton);
    ui::HelpWindow* viewer = nullptr;
    // The test finds the visible viewer among the top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* view = qobject_cast<ui::HelpWindow*>(window); view && view->isVisible())
            viewer = view;
    }
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QString("Help"));
    // The viewer opens the file that HelpFilePath names.
    QCOMPARE(viewer->FilePath(), ui::HelpFilePath());
    // The main window stays usable beside it.
    QVERIFY(!viewer->isModal());
    // With the viewer open, Quit is still enabled.
    QVERIFY(harness.Window().cmdQuit->isEnabled());
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowControlsTest)
#include "MainWindowControlsTest.moc"
