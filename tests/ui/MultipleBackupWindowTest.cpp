// The multiple-backup window on a real setups folder: its rows and the
// figures beside them, loading and deleting a setup file, and runs of several
// setups on real folders with their failures, cancellations and the one
// report they write.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "setup/SetupFile.h"
#include "support/FileFaultScope.h"
#include "ui/ConfirmationWindow.h"
#include "ui/MultipleBackupWindow.h"
#include "ui/ReportFileOptionsWindow.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"
#include "ui/support/MainWindowHarness.h"
#include "ui/support/MainWindowStandIn.h"

namespace tarnwell::test {
namespace {

// Fixed modification time given to every source file that BackupSetup writes;
// showsTheFiguresOfEachSetup dates a target copy at kFileTime - 86400, one day earlier, so that
// copy counts as older than its source.
constexpr std::time_t kFileTime = 1700000000;
// Title expected on the messages raised by the window's run button, whether they refuse to run or
// sum up the failures.
const std::string kRunTitle = "Do all backups for selected setups";

// The main window with a setups folder, and setup files that back up real
// folders of their own.
struct SetupsFolderCase {
    // Declared before report, because members are built in declaration order and report's
    // initializer already calls tree.Path.
    TempTree tree;
    MainWindowHarness harness;
    std::string setups;
    // One report path given to every setup built by BackupSetup, so a run of several setups can be
    // checked against a single file.
    std::string report = tree.Path("report.txt");

    // Starts the main window, makes an empty setups folder and queues its path as the harness's
    // file-name answer, so the folder dialog opened by OnSpecifyDirectoryClicked(2) picks it; a
    // failed start-up aborts the whole test run.
    SetupsFolderCase() {
        if (!harness.Load()) qFatal("start-up failed");
        setups = tree.MakeFolder("setups");
        harness.dialogs.fileNames.push_back(QString::fromStdString(setups));
        harness.Window().OnSpecifyDirectoryClicked(2);
        harness.Window().OnUseMultipleBackupClicked();
        // The release that closed the folder dialog is behind us.
        harness.Window().DialogJustClosed = false;
        // Messages from start-up are dropped so each test counts only what its own clicks raised;
        // buttonRefusesWithoutSetupFiles expects exactly one.
        harness.dialogs.messages.clear();
    }

    ui::MainWindow& Window() { return harness.Window(); }

    // A setup that backs up src-<tag>/<tag>.txt into tgt-<tag>, reporting
    // into the shared report file.
    Setup BackupSetup(const std::string& tag) {
        // For tag "a" this writes src-a/a.txt holding "a", dated kFileTime, and makes an empty
        // tgt-a; both folder paths end in a slash.
        const std::string file = "src-" + tag + "/" + tag + ".txt";
        tree.WriteFile(file, tag);
        tree.SetModified(file, kFileTime);
        // The setup is only returned, not saved, so callers can alter its fields or remove its
        // target before calling Save.
        Setup setup;
        setup.SourceFolder = tree.Path("src-" + tag + "/");
        setup.TargetFolder = tree.MakeFolder("tgt-" + tag) + "/";
        setup.ReportFile = report;
        return setup;
    }
    void Save(const std::string& name, const Setup& setup) {
        // The file goes straight into the setups folder; a failed write aborts the run rather than
        // leaving a test with a missing row.
        if (!SaveSetupToFile(setups + "/" + name, setup)) qFatal("cannot write a setup file");
    }
    void SaveBackupSetups(std::initializer_list<const char*> tags) {
        // Each tag becomes a file named <tag>.tnw, so row captions read "a.tnw", "b.tnw" and so
        // on.
        for (const char* tag : tags) Save(std::string(tag) + ".tnw", BackupSetup(tag));
    }
    bool BackedUp(const std::string& tag) const {
        // Only checks that the copy exists in the target, not its contents or date.
        return FileExists(tree.Path("tgt-" + tag + "/" + tag + ".txt"));
    }

    // Opens the window with the main window's button and runs `act` on it
    // once it is up; closes it afterwards if it is still open.
    void WithWindow(std::function<void(ui::MultipleBackupWindow&)> act) {
        // The handler must be registered before the click that opens the window, since it is what
        // acts on the window while it is up.
        WhenModalShown([act = std::move(act)](QWidget* modal) {
            auto* window = qobject_cast<ui::MultipleBackupWindow*>(modal);
            if (!window) qFatal("not the multiple-backup window");
            act(*window);
            // Runs, deletes and loads may close the window themselves; tests record isVisible()
            // inside act to tell these cases apart.
            if (window->isVisible()) window->close();
        });
        QTest::mouseClick(Window().cmdMultipleBackup, Qt::LeftButton);
    }
    // Ticks every row and starts the run.
    void RunAll(bool confirmEach = false) {
        // With confirmEach left false no confirmation window appears, so the run needs no further
        // handler unless a report-file question comes up.
        WithWindow([confirmEach](ui::MultipleBackupWindow& window) {
            for (QCheckBox* box : window.chkDoSetup) box->setChecked(true);
            window.chkConfirmEach->setChecked(confirmEach);
            QTest::mouseClick(window.cmdMultipleBackup, Qt::LeftButton);
        });
    }

    // Keeps the messages in the order they were recorded, so a test can check both the count and
    // the text of one kind of question.
    std::vector<Message> MessagesTitled(const std::string& title) const {
        std::vector<Message> shown;
        for (const Message& message : harness.dialogs.messages)
            if (message.title == title) shown.push_back(message);
        return shown;
    }
};

// What the window showed, read while it was up.
struct Listing {
    // Row captions in the window's order; a test compares them with the file names it saved.
    std::vector<QString> captions;
    // Records only the first button's visibility; ListingOf aborts if the second disagrees, so one
    // flag stands for both.
    bool checkAllShown = false;
    // Empty when the folder holds 12 setup files or fewer, as the listsAtMostTwelveSetupFiles rows
    // expect.
    QString label2;
};

// Must be called while the window is up, because widgets are read directly; isVisible() means
// nothing once it is closed.
Listing ListingOf(ui::MultipleBackupWindow& window) {
    Listing listing;
    for (QCheckBox* box : window.chkDoSetup) listing.captions.push_back(box->text());
    // cmdCheckAll[0] ticks every row and cmdCheckAll[1] clears them, as checkAllAndUncheckAll
    // shows.
    listing.checkAllShown = window.cmdCheckAll[0]->isVisible();
    if (window.cmdCheckAll[1]->isVisible() != listing.checkAllShown)
        qFatal("Check all and Uncheck all differ");
    listing.label2 = window.Label2->text();
    return listing;
}

// Presses "Cancel operation" in the report window whenever a backup pauses,
// for as long as it lives.
class CancelAtEveryPause {
  public:
    // The report window is captured by reference, so the object must be destroyed before that
    // window; the connection goes away with poll_ when this object dies.
    explicit CancelAtEveryPause(ui::ReportWindow& report) {
        QObject::connect(&poll_, &QTimer::timeout, [this, &report] {
            QPushButton* cancel = report.cmdCancelClose;
            // Clicks only while the button is visible and its plain caption reads "Cancel
            // operation", which is taken to mean a backup has paused; otherwise the tick does
            // nothing.
            if (!cancel->isVisible() || ui::PlainCaption(cancel->text()) != "Cancel operation")
                return;
            // Counted before the click so a test can tell how many pauses were cancelled: one per
            // setup that reached its pause.
            ++cancels;
            cancel->click();
        });
        // Polls every 5 ms for the whole life of the object, so every pause in a run is caught
        // without knowing when it starts.
        poll_.start(5);
    }
    int cancels = 0;

  private:
    QTimer poll_;
};

}  // namespace

// Each slot builds its own SetupsFolderCase, so every test has a fresh temporary tree and main
// window; slots ending in _data supply the rows of the slot they precede.
class MultipleBackupWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void buttonRefusesWithoutSetupFiles_data();
    void buttonRefusesWithoutSetupFiles();
    void listsAtMostTwelveSetupFiles_data();
    void listsAtMostTwelveSetupFiles();
    void checkAllAndUncheckAll();
    void loadsASetupFileWhoseNameIsNotUtf8();
    void deletesASetupFileAfterYesOnly_data();
    void deletesASetupFileAfterYesOnly();
    void refusesToRunWithoutASelectedSetup();
    void runsTheTickedSetupsIntoOneReport();
    void reportsEverySetupThatFailed();
    void failuresGoIntoTheReportAndTheSetupComesBack();
    void cancelledBackupAsksWhetherToGoOn_data();
    void cancelledBackupAsksWhetherToGoOn();
    void cancelInTheReportFileWindowStartsNothing();
    void noInTheConfirmationWindowOffersToCease_data();
    void noInTheConfirmationWindowOffersToCease();
    void showsTheFiguresOfEachSetup();
    void closingStopsTheChecksInHand();
};

void MultipleBackupWindowTest::buttonRefusesWithoutSetupFiles_data() {
    // Kept as an int so a single column selects among the three set-ups the test builds below.
    QTest::addColumn<int>("folderState");  // 0 none named, 1 empty, 2 unreadable
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("no setups folder")
        << 0 << "The setups folder must first be specified." << int(MessageIcon::Information);
    QTest::newRow("no setup files")
        << 1 << "The setups folder contains no setup files." << int(MessageIcon::Information);
    // The text ends in a newline because the test appends the setups folder path and a slash to
    // it.
    QTest::newRow("folder cannot be read") << 2 << "Error when getting names of setup files\n"
                                           << int(MessageIcon::Exclamation);
}

// notes.txt is written in every row so that files other than setup files never count: in row 1 it
// is the folder's only file, and the folder still counts as empty.
void MultipleBackupWindowTest::buttonRefusesWithoutSetupFiles() {
    QFETCH(int, folderState);
    QFETCH(QString, text);
    QFETCH(int, icon);
    SetupsFolderCase c;
    c.tree.WriteFile("setups/notes.txt", "not a setup");
    std::string expected = text.toStdString();
    // Row 0 clears the setups folder setting that the constructor made, so no folder is named at
    // all.
    if (folderState == 0) c.Window().OnClearFolderClicked(3);
    if (folderState == 2) {
        // Row 2 needs at least one setup file, so the failure comes from reading the folder rather
        // than from it being empty.
        c.Save("a.tnw", Setup{});
        expected += c.setups + "/";
    }
    {
        // The fault exists only for row 2 and ends at the closing brace, before the checks and the
        // tree's clean-up.
        std::optional<FileFaultScope> refused;
        if (folderState == 2) refused.emplace(FailCall(FileCall::OpenFolder, EACCES));
        QTest::mouseClick(c.Window().cmdMultipleBackup, Qt::LeftButton);
    }
    // Exactly one message, and the window itself never opens, in each of the three rows.
    QCOMPARE(c.harness.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(c.harness.LastMessageText(), expected);
    QCOMPARE(c.harness.LastMessageTitle(), std::string("Multiple backup"));
    QCOMPARE(int(c.harness.dialogs.messages.back().icon), icon);
}

void MultipleBackupWindowTest::listsAtMostTwelveSetupFiles_data() {
    // Names setup0.tnw up to setup<files-1>.tnw are saved, plus notes.txt, which must never become
    // a row.
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("label2");
    QTest::newRow("one") << 1 << QString();
    QTest::newRow("two") << 2 << QString();
    QTest::newRow("fifteen") << 15
                             << "The setups folder contains 15 setup files\n"
                                "but only the first 12 are displayed above.\n"
                                "You could delete unwanted setup files or create another "
                                "folder for setup files.";
}

void MultipleBackupWindowTest::listsAtMostTwelveSetupFiles() {
    QFETCH(int, files);
    QFETCH(QString, label2);
    SetupsFolderCase c;
    QStringList names;
    for (int i = 0; i < files; ++i) {
        names << QString("setup%1.tnw").arg(i);
        // Empty setups are enough here, as only names are listed and no run is started.
        c.Save(names.back().toStdString(), Setup{});
    }
    c.tree.WriteFile("setups/notes.txt", "not a setup");
    Listing listing;
    c.WithWindow([&](ui::MultipleBackupWindow& window) { listing = ListingOf(window); });

    // For 15 files this expects 12 rows and for 1 file one row; which 12 are shown is not pinned
    // down, only that each caption is a saved name.
    QCOMPARE(int(listing.captions.size()), std::min(files, 12));
    for (const QString& caption : listing.captions)
        QVERIFY2(names.contains(caption), qPrintable(caption));
    // Check all and Uncheck all appear only when there are at least two rows.
    QCOMPARE(listing.checkAllShown, files >= 2);
    QCOMPARE(listing.label2, label2);
}

void MultipleBackupWindowTest::showsTheFiguresOfEachSetup() {
    SetupsFolderCase c;
    // Backed up by a multiple backup, which notes the time it ended well.
    c.SaveBackupSetups({"up"});
    // A real run, so the window can show a last good backup time for "up".
    c.RunAll();
    QVERIFY(c.BackedUp("up"));
    // Moves the harness clock three hours past its start, so the time noted by that run reads "(3
    // h ago)".
    c.harness.clock.Set(HarnessStartTime() + 3 * 3600);
    // One file without a backup, one whose backup is older (same length).
    const Setup lag = c.BackupSetup("lag");
    // big.txt has no copy in the target yet, while lag.txt gets a copy one day older; "old" and
    // "lag" are both three bytes, so only the date marks lag.txt as modified.
    c.tree.WriteFile("src-lag/big.txt", std::string(2000, 'b'));
    c.tree.WriteFile("tgt-lag/lag.txt", "old");
    c.tree.SetModified("tgt-lag/lag.txt", kFileTime - 86400);
    c.Save("lag.tnw", lag);
    const Setup unplugged = c.BackupSetup("gone");
    c.Save("gone.tnw", unplugged);
    // Removing the target makes the check for gone.tnw fail before it looks at any file.
    QDir(QString::fromStdString(unplugged.TargetFolder)).removeRecursively();
    // Text that is not a setup makes this row's file unreadable rather than merely failing its
    // check.
    c.tree.WriteFile("setups/broken.tnw", "not a setup\r\n");
    // What the checks must leave alone: the report file, the window's setup
    // and its report.
    const std::string reportBefore = c.tree.ReadFile("report.txt");
    const Setup setupBefore = c.harness.CurrentSetup();
    const QString shownBefore = c.Window().Reports().Text();

    // Keyed by caption, so the comparison does not depend on the order of the rows.
    std::map<QString, QString> figures;
    bool allShown = false;
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        QCOMPARE(window.lblSetupStatus.size(), window.chkDoSetup.size());
        // Waits, up to qWaitFor's default timeout, until no label still reads "checking…";
        // allShown stays false if the checks never finish in that time.
        allShown = QTest::qWaitFor([&window] {
            for (const QLabel* label : window.lblSetupStatus)
                if (label->text() == QStringLiteral("checking\u2026")) return false;
            return true;
        });
        // Read inside the callback, while the window is still open and its labels still hold their
        // figures.
        for (std::size_t row = 0; row < window.chkDoSetup.size(); ++row)
            figures[window.chkDoSetup[row]->text()] = window.lblSetupStatus[row]->text();
    });

    QVERIFY(allShown);
    const std::map<QString, QString> expected = {
        {"up.tnw", "up to date \u00b7 last good backup 2026-03-07 09:05 (3 h ago)"},
        {"lag.tnw", "1 file not backed up, 1 modified (2.0 KB) \u00b7 last good backup never"},
        {"gone.tnw", "not checked: Target folder does not exist \u00b7 last good backup never"},
        {"broken.tnw", "cannot be read: The setup file ends before its last line"}};
    // The "up" row shows its last good backup time and its age; rows never run say "never", and
    // the unreadable row shows only the reason.
    QCOMPARE(figures, expected);
    // The checks only read: report file unchanged, lag.txt still holds "old", big.txt never
    // copied, and the main window's setup and report untouched.
    QCOMPARE(c.tree.ReadFile("report.txt"), reportBefore);
    QCOMPARE(c.tree.ReadFile("tgt-lag/lag.txt"), std::string("old"));
    QVERIFY(!FileExists(c.tree.Path("tgt-lag/big.txt")));
    QCOMPARE(c.harness.CurrentSetup().SourceFolder, setupBefore.SourceFolder);
    QCOMPARE(c.harness.CurrentSetup().TargetFolder, setupBefore.TargetFolder);
    QCOMPARE(c.Window().Reports().Text(), shownBefore);
}

void MultipleBackupWindowTest::closingStopsTheChecksInHand() {
    SetupsFolderCase c;
    // Trees large enough that their checks are still running when the window closes.
    for (const char* tag : {"a", "b", "c"}) {
        const Setup setup = c.BackupSetup(tag);
        // 1500 extra files per source make each check long enough that it is still running when
        // the window closes.
        for (int i = 0; i < 1500; ++i)
            c.tree.WriteFile("src-" + std::string(tag) + "/" + std::to_string(i), "x");
        c.Save(std::string(tag) + ".tnw", setup);
    }
    int stillChecking = 0;
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        // Closed immediately, before any check can finish.
        QTest::mouseClick(window.cmdClose, Qt::LeftButton);
        // No figures arrive once the window is closed.
        QTest::qWait(50);
        for (const QLabel* label : window.lblSetupStatus)
            stillChecking += label->text() == QStringLiteral("checking\u2026") ? 1 : 0;
    });
    // At least one rather than all three, since a check might finish before the close lands.
    QVERIFY(stillChecking >= 1);
    // Closing runs nothing, so nothing is copied.
    QVERIFY(!c.BackedUp("a"));
}

void MultipleBackupWindowTest::checkAllAndUncheckAll() {
    SetupsFolderCase c;
    for (const char* name : {"a.tnw", "b.tnw", "c.tnw"}) c.Save(name, Setup{});
    std::vector<int> ticked;
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        // Counts ticked rows; no row is ticked when the window opens, which is the first value
        // expected.
        const auto count = [&] {
            int n = 0;
            for (QCheckBox* box : window.chkDoSetup) n += box->isChecked() ? 1 : 0;
            return n;
        };
        ticked.push_back(count());
        ClickCheckBox(window.chkDoSetup[1]);
        ticked.push_back(count());
        QTest::mouseClick(window.cmdCheckAll[0], Qt::LeftButton);
        ticked.push_back(count());
        QTest::mouseClick(window.cmdCheckAll[1], Qt::LeftButton);
        ticked.push_back(count());
    });
    // Sequence: none ticked, one after clicking row 1, all three after Check all, none after
    // Uncheck all.
    QCOMPARE(ticked, (std::vector<int>{0, 1, 3, 0}));
}

void MultipleBackupWindowTest::loadsASetupFileWhoseNameIsNotUtf8() {
    SetupsFolderCase c;
    // The name is in Latin-1 bytes, so it is not valid UTF-8.
    const std::string name = "caf\xE9.tnw";  // Latin-1, not UTF-8
    const Setup saved = c.BackupSetup("a");
    c.Save(name, saved);
    // Decoded the way Qt decodes file names, which depends on the local encoding; the row caption
    // and the setup-file field must match this form.
    const QString shown = QFile::decodeName(QByteArray::fromStdString(name));
    // Only the ASCII prefix is certain, since how the last byte decodes depends on the locale.
    QVERIFY(shown.startsWith("caf"));
    QString caption;
    bool stayedOpen = false;
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        caption = window.chkDoSetup[0]->text();
        // Loading must keep the window open and put the saved setup into the main window.
        QTest::mouseClick(window.cmdLoadSetup[0], Qt::LeftButton);
        stayedOpen = window.isVisible();
    });
    QCOMPARE(caption, shown);
    QVERIFY(stayedOpen);
    ui::MainWindow& w = c.Window();
    QCOMPARE(c.harness.CurrentSetup().SourceFolder, saved.SourceFolder);
    QCOMPARE(c.harness.CurrentSetup().TargetFolder, saved.TargetFolder);
    QCOMPARE(w.txbDirectory[0]->text().toStdString(), saved.SourceFolder);
    QCOMPARE(w.txbSetupFile->text(), shown);
    // The main window shows the loaded file's name in a visible field.
    QVERIFY(w.txbSetupFile->isVisible());
}

void MultipleBackupWindowTest::deletesASetupFileAfterYesOnly_data() {
    QTest::addColumn<bool>("yes");
    // Third row: the user says yes but removing the file fails.
    QTest::addColumn<bool>("refused");
    QTest::newRow("no") << false << false;
    QTest::newRow("yes") << true << false;
    QTest::newRow("yes, but the file cannot be removed") << true << true;
}

void MultipleBackupWindowTest::deletesASetupFileAfterYesOnly() {
    QFETCH(bool, yes);
    QFETCH(bool, refused);
    SetupsFolderCase c;
    c.Save("a.tnw", Setup{});
    c.Save("b.tnw", Setup{});
    // One answer queued for the delete question; no row here needs a second answer.
    c.harness.dialogs.answers.push_back(yes ? MessageAnswer::Yes : MessageAnswer::No);
    std::string deleted;
    bool stayedOpen = false;
    {
        std::optional<FileFaultScope> removal;
        // The removal fault covers only the time the window is up.
        if (refused) removal.emplace(FailCall(FileCall::Remove, EACCES));
        c.WithWindow([&](ui::MultipleBackupWindow& window) {
            // Turned back into file-name bytes, so the path built below matches what is on disk
            // even for a name that is not ASCII.
            deleted = QFile::encodeName(window.chkDoSetup[0]->text()).toStdString();
            QTest::mouseClick(window.cmdDeleteSetup[0], Qt::LeftButton);
            stayedOpen = window.isVisible();
        });
    }
    const std::string path = c.setups + "/" + deleted;
    // The first message is always the question; in the refused row a second one follows.
    const Message& question = c.harness.dialogs.messages.front();
    QCOMPARE(question.title, std::string("Delete setup file"));
    QCOMPARE(question.text, "Are you sure you wish to delete the setup file\n" + path + " ?");
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    // The file survives a "No" and a failed removal; it is gone only after a "Yes" that succeeds.
    QCOMPARE(FileExists(path), !yes || refused);
    // Any "Yes" closes the window, even when the removal fails; a "No" leaves it open.
    QCOMPARE(stayedOpen, !yes);
    if (refused) {
        QCOMPARE(c.harness.dialogs.messages.size(), std::size_t{2});
        QVERIFY(c.harness.LastMessageText().find(path) != std::string::npos);
        QCOMPARE(c.harness.LastMessageTitle(), std::string("Delete setup file"));
    } else if (yes) {
        // After a successful delete only b.tnw remains, and the main window's count says so in
        // words.
        QCOMPARE(c.Window().lblNumSetups->text(),
                 QString("The setups folder contains one setup file."));
    }
}

void MultipleBackupWindowTest::refusesToRunWithoutASelectedSetup() {
    SetupsFolderCase c;
    c.SaveBackupSetups({"a", "b"});
    bool stayedOpen = false;
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        // No row is ticked at start-up, so the run button is pressed with nothing selected.
        QTest::mouseClick(window.cmdMultipleBackup, Qt::LeftButton);
        stayedOpen = window.isVisible();
    });
    QVERIFY(stayedOpen);
    QCOMPARE(c.harness.LastMessageText(), std::string("No setup has been selected."));
    QCOMPARE(c.harness.LastMessageTitle(), kRunTitle);
    // This message has no icon, unlike the failure summary, which shows an exclamation icon.
    QCOMPARE(c.harness.dialogs.messages.back().icon, MessageIcon::None);
    QVERIFY(!c.BackedUp("a"));
}

void MultipleBackupWindowTest::runsTheTickedSetupsIntoOneReport() {
    SetupsFolderCase c;
    c.SaveBackupSetups({"a", "c"});
    Setup lost = c.BackupSetup("b");
    c.Save("b.tnw", lost);
    // b.tnw's target is removed so its backup fails while a and c run.
    QDir(QString::fromStdString(lost.TargetFolder)).removeRecursively();
    // The current setup's report file exists: asked about once, overwritten.
    c.tree.WriteFile("report.txt", "earlier report\r\n");
    // The existing report file makes the run ask what to do with it, and RefreshControlsFromSetup
    // brings the main window's controls in line with the changed setup.
    c.harness.CurrentSetup().ReportFile = c.report;
    c.Window().RefreshControlsFromSetup();
    int reportFileQuestions = 0;
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        for (QCheckBox* box : window.chkDoSetup) box->setChecked(true);
        // Registered before the run click, so it answers the report-file window that the run
        // opens; overwrite is expected to be the preselected choice.
        WhenModalShown([&](QWidget* modal) {
            auto* erfo = qobject_cast<ui::ReportFileOptionsWindow*>(modal);
            if (!erfo) qFatal("not the report-file window");
            ++reportFileQuestions;
            QVERIFY(erfo->optOverwrite->isChecked());
            QTest::mouseClick(erfo->cmdConfirm, Qt::LeftButton);
        });
        QTest::mouseClick(window.cmdMultipleBackup, Qt::LeftButton);
    });

    // One question for the whole run, not one per setup, although three setups share the file.
    QCOMPARE(reportFileQuestions, 1);
    QVERIFY(c.BackedUp("a"));
    QVERIFY(c.BackedUp("c"));
    QCOMPARE(c.harness.LastMessageTitle(), kRunTitle);
    QCOMPARE(c.harness.dialogs.messages.back().icon, MessageIcon::Exclamation);
    QCOMPARE(c.harness.LastMessageText(),
             std::string("The following setup file produced an error\n"
                         "and that backup operation was not performed:\n\n"
                         "b.tnw --- Target folder does not exist\n"));
    // The failure summary is the only message; the report-file question came as a window, not a
    // message.
    QCOMPARE(c.harness.dialogs.messages.size(), std::size_t{1});

    const std::string file = c.tree.ReadFile("report.txt");
    // Overwritten: the file starts with the new report, names both copied sources and keeps
    // nothing of "earlier report".
    QVERIFY2(file.rfind("Current date/time: ", 0) == 0, file.c_str());
    QVERIFY2(file.find(c.tree.Path("src-a/a.txt")) != std::string::npos, file.c_str());
    QVERIFY2(file.find(c.tree.Path("src-c/c.txt")) != std::string::npos, file.c_str());
    QVERIFY2(file.find("earlier report") == std::string::npos, file.c_str());
    // After the run no setup file name is shown in the main window.
    QVERIFY(c.Window().txbSetupFile->text().isEmpty());
    QVERIFY(!c.Window().txbSetupFile->isVisible());
}

void MultipleBackupWindowTest::reportsEverySetupThatFailed() {
    SetupsFolderCase c;
    c.SaveBackupSetups({"a"});
    Setup lost = c.BackupSetup("b");
    c.Save("b.tnw", lost);
    QDir(QString::fromStdString(lost.TargetFolder)).removeRecursively();
    Setup nothingToDo = c.BackupSetup("c");
    // With files in the source folder excluded, the only file, c.txt, is skipped, so this setup
    // has nothing to do.
    nothingToDo.ExcludeFilesInSourceFolder = 1;
    c.Save("c.tnw", nothingToDo);
    // A setup file whose target holds its source, which the window refuses to
    // make: its backup would copy the source onto itself.
    Setup nested = c.BackupSetup("d");
    // The tree's root holds src-d, so the target contains the source.
    nested.TargetFolder = c.tree.Path("");
    c.Save("d.tnw", nested);
    std::vector<std::string> rowOrder;
    // Row order is read from the window, because the summary lists failures in that order and the
    // test does not assume it.
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        for (QCheckBox* box : window.chkDoSetup)
            rowOrder.push_back(QFile::encodeName(box->text()).toStdString());
    });
    c.RunAll();

    std::string expected =
        "The following setup files produced an error\n"
        "and those backup operations were not performed:\n\n";
    for (const std::string& name : rowOrder) {
        if (name == "b.tnw") expected += "b.tnw --- Target folder does not exist\n";
        if (name == "c.tnw") expected += "c.tnw --- Setup implies nothing to do\n";
        if (name == "d.tnw")
            expected += "d.tnw --- " + nested.SourceFolder + ": " + GetText(25) + "\n";
    }
    QCOMPARE(c.harness.LastMessageText(), expected);
    QVERIFY(c.BackedUp("a"));
    // No copy of the source was made beneath the source itself.
    QVERIFY(!FileExists(c.tree.Path("src-d/src-d/d.txt")));
}

void MultipleBackupWindowTest::failuresGoIntoTheReportAndTheSetupComesBack() {
    SetupsFolderCase c;
    c.SaveBackupSetups({"a", "c"});
    c.tree.WriteFile("setups/broken.tnw", "not a setup\r\n");
    Setup lost = c.BackupSetup("b");
    c.Save("b.tnw", lost);
    QDir(QString::fromStdString(lost.TargetFolder)).removeRecursively();
    // The window's own setup, which the run must leave as it was.
    Setup own;
    own.SourceFolder = c.tree.MakeFolder("own-src") + "/";
    own.ReportFile = c.report;
    own.FileExtension = "doc";
    c.harness.CurrentSetup() = own;
    c.Window().RefreshControlsFromSetup();
    c.RunAll();

    QVERIFY(c.BackedUp("a"));
    QVERIFY(c.BackedUp("c"));
    // Each failure is in the report file and the window, after the setups
    // before it and before those after it.
    const std::string file = c.tree.ReadFile("report.txt");
    const std::string shown = c.Window().Reports().Text().toStdString();
    // The same checks are run on the report file and on the text shown in the main window's
    // report.
    for (const std::string& text : {file, shown}) {
        QVERIFY2(text.find("Setup file b.tnw produced an error and its backup was not "
                           "performed: Target folder does not exist") != std::string::npos,
                 text.c_str());
        QVERIFY2(text.find("Setup file broken.tnw produced an error and its backup was not "
                           "performed: ") != std::string::npos,
                 text.c_str());
        QVERIFY2(text.find(c.tree.Path("src-a/a.txt")) != std::string::npos, text.c_str());
        QVERIFY2(text.find(c.tree.Path("src-c/c.txt")) != std::string::npos, text.c_str());
    }
    QVERIFY2(file.rfind("Current date/time: ", 0) == 0, file.c_str());
    // The window's own setup and its controls are restored: source, empty target and extension
    // "doc".
    QCOMPARE(c.harness.CurrentSetup().SourceFolder, own.SourceFolder);
    QCOMPARE(c.harness.CurrentSetup().TargetFolder, std::string());
    QCOMPARE(c.harness.CurrentSetup().FileExtension, std::string("doc"));
    QCOMPARE(c.Window().txbDirectory[0]->text().toStdString(), own.SourceFolder);
    QCOMPARE(c.Window().txbFileExtension->text(), QStringLiteral("doc"));
}

void MultipleBackupWindowTest::cancelledBackupAsksWhetherToGoOn_data() {
    QTest::addColumn<bool>("terminate");
    QTest::newRow("yes stops the run") << true;
    QTest::newRow("no goes on") << false;
}

void MultipleBackupWindowTest::cancelledBackupAsksWhetherToGoOn() {
    QFETCH(bool, terminate);
    SetupsFolderCase c;
    for (const char* tag : {"a", "b"}) {
        Setup setup = c.BackupSetup(tag);
        // Each setup pauses after its first copy, so one file reaches the target before the
        // canceller acts.
        setup.PauseAfterFirstCopy = 1;
        setup.IncludeSubfolders = 1;
        c.Save(std::string(tag) + ".tnw", setup);
    }
    // One answer only: the question is expected once, after the first setup, and never after the
    // last.
    c.harness.dialogs.answers.push_back(terminate ? MessageAnswer::Yes : MessageAnswer::No);
    // Declared after c, so it is destroyed before the report window it watches; it is polling
    // before the run starts.
    CancelAtEveryPause canceller(c.Window().Reports());
    c.RunAll();

    // Asked after the first setup only: none follows the second.
    const std::vector<Message> asked = c.MessagesTitled("Cancel operation?");
    QCOMPARE(asked.size(), std::size_t{1});
    QCOMPARE(asked[0].text,
             std::string("Do you wish to terminate this multiple backup operation?"));
    QCOMPARE(asked[0].buttons, MessageButtons::YesNo);
    // Yes stops the run after one cancelled setup; No lets the second run and be cancelled too,
    // giving two.
    QCOMPARE(canceller.cancels, terminate ? 1 : 2);
    // Each cancelled setup still made its first copy, so the count of backed-up setups equals the
    // count of cancels.
    QCOMPARE(int(c.BackedUp("a")) + int(c.BackedUp("b")), terminate ? 1 : 2);
    // The cancelled flag is cleared once the run ends, so it cannot affect later operations.
    QVERIFY(!c.Window().OperationCancelled);
}

void MultipleBackupWindowTest::cancelInTheReportFileWindowStartsNothing() {
    SetupsFolderCase c;
    c.SaveBackupSetups({"a"});
    // An existing report file makes the run ask about it first; choosing cancel there must stop
    // everything.
    c.tree.WriteFile("report.txt", "earlier report\r\n");
    c.harness.CurrentSetup().ReportFile = c.report;
    bool stayedOpen = false;
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        window.chkDoSetup[0]->setChecked(true);
        WhenModalShown([](QWidget* modal) {
            auto* erfo = qobject_cast<ui::ReportFileOptionsWindow*>(modal);
            if (!erfo) qFatal("not the report-file window");
            ClickOption(erfo->optCancel);
            QTest::mouseClick(erfo->cmdConfirm, Qt::LeftButton);
        });
        QTest::mouseClick(window.cmdMultipleBackup, Qt::LeftButton);
        stayedOpen = window.isVisible();
    });
    QVERIFY(stayedOpen);
    QVERIFY(!c.BackedUp("a"));
    // The report file keeps its earlier text byte for byte.
    QCOMPARE(c.tree.ReadFile("report.txt"), std::string("earlier report\r\n"));
}

void MultipleBackupWindowTest::noInTheConfirmationWindowOffersToCease_data() {
    QTest::addColumn<bool>("cease");
    QTest::newRow("cease") << true;
    QTest::newRow("go on") << false;
}

void MultipleBackupWindowTest::noInTheConfirmationWindowOffersToCease() {
    QFETCH(bool, cease);
    SetupsFolderCase c;
    c.SaveBackupSetups({"a", "b"});
    // Answer to "Cease multiple backup?", asked after the first confirmation is refused.
    c.harness.dialogs.answers.push_back(cease ? MessageAnswer::Yes : MessageAnswer::No);
    int confirmations = 0;
    QStringList shownSetups;  // the selected setup while each confirmation is up
    // Builds a handler for one confirmation window, which records the setup file shown while it is
    // up and then presses Yes or No; captures by reference are fine, as it only runs during the
    // click below.
    const auto answer = [&](bool yes) {
        return [&confirmations, &shownSetups, &c, yes](QWidget* modal) {
            auto* confirm = qobject_cast<ui::ConfirmationWindow*>(modal);
            if (!confirm) qFatal("not the confirmation window");
            ++confirmations;
            if (c.Window().txbSetupFile->isVisible())
                shownSetups << c.Window().txbSetupFile->text();
            QTest::mouseClick(yes ? confirm->cmdYes : confirm->cmdNo, Qt::LeftButton);
        };
    };
    c.WithWindow([&](ui::MultipleBackupWindow& window) {
        for (QCheckBox* box : window.chkDoSetup) box->setChecked(true);
        ClickCheckBox(window.chkConfirmEach);
        // The first confirmation gets No; when the run goes on, a Yes handler is registered first
        // so it answers the second setup's confirmation.
        WhenModalShown([&, no = answer(false), yes = answer(true)](QWidget* modal) {
            if (!cease) WhenModalShown(yes);
            no(modal);
        });
        QTest::mouseClick(window.cmdMultipleBackup, Qt::LeftButton);
    });

    const std::vector<Message> asked = c.MessagesTitled("Multiple backup");
    QCOMPARE(asked.size(), std::size_t{1});
    QCOMPARE(asked[0].text, std::string("Cease multiple backup?"));
    QCOMPARE(asked[0].buttons, MessageButtons::YesNo);
    QCOMPARE(confirmations, cease ? 1 : 2);
    // The setup file name was visible, and not empty, at every confirmation.
    QCOMPARE(shownSetups.size(), confirmations);
    QVERIFY(!shownSetups.contains(QString()));
    // In the go-on case each setup was confirmed in turn, whichever order the rows ran in.
    if (!cease)
        QCOMPARE(QSet<QString>(shownSetups.begin(), shownSetups.end()),
                 QSet<QString>({"a.tnw", "b.tnw"}));
    // Ceasing copies nothing; going on skips the declined setup and backs up the other, so exactly
    // one is done.
    QCOMPARE(int(c.BackedUp("a")) + int(c.BackedUp("b")), cease ? 0 : 1);
    // A confirmation outside a multiple backup does not ask.
    QVERIFY(!c.Window().ConfirmWindow().multipleBackupInProgress);
}

}  // namespace tarnwell::test

// Creates the Qt application and runs every private slot, feeding each one the rows of its _data
// slot.
QTEST_MAIN(tarnwell::test::MultipleBackupWindowTest)
#include "MultipleBackupWindowTest.moc"
