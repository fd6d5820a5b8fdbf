// The windows with the keyboard alone: Tab in the screen's order, Enter on
// the default (or focused) button and Escape cancelling or closing in every
// window, F1, Ctrl+Q, Ctrl+O and Ctrl+S in the main window, mnemonics, and
// the hover rule that never takes the focus from a text box.

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "ui/ConfirmationWindow.h"
#include "ui/HelpWindow.h"
#include "ui/OlderFileWindow.h"
#include "ui/ReportFileOptionsWindow.h"
#include "ui/ReportWindow.h"
#include "ui/WindowTools.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

// The names of the controls Tab reaches from `first`, once round.
QStringList TabRound(QWidget* first) {
    first->setFocus();
    QStringList names;
    for (int step = 0; step < 100; ++step) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || (step > 0 && focused == first)) break;
        names << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return names;
}

ui::HelpWindow* VisibleHelpViewer() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<ui::HelpWindow*>(window); viewer && viewer->isVisible())
            return viewer;
    }
    return nullptr;
}

// The pointer coming over `widget`, as the window system reports it.
void Hover(QWidget* widget) {
    QEnterEvent enter(QPointF(2, 2), widget->mapTo(widget->window(), QPointF(2, 2)),
                      widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &enter);
}

// A main window with both folders named, as after choosing them.
struct ReadyWindow {
    TempTree tree;
    MainWindowHarness harness;
    ReadyWindow() {
        Setup setup;
        setup.SourceFolder = tree.MakeFolder("src") + "/";
        setup.TargetFolder = tree.MakeFolder("tgt") + "/";
        tree.WriteFile("src/a.txt", "a");
        harness.WriteNextRunFile(setup);
        if (!harness.Load()) qFatal("start-up failed");
        QApplication::setActiveWindow(&harness.Window());
    }
    ui::MainWindow& Window() { return harness.Window(); }
};

}  // namespace

class WindowKeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok); }

    // Tab goes row by row down the folders, then down the options, then down
    // the command frame, and round to the start.
    void tabFollowsTheScreen() {
        ReadyWindow w;
        const QStringList expected = {
            // The source row and what it holds.
            "cmdSpecifyDirectory0", "txbDirectory0", "cmdClearFolder0",
            "chkExcludeFilesInSourceFolder",
            // The target rows, the skip list and the report file.
            "cmdSpecifyDirectory1", "txbDirectory1", "cmdClearFolder1", "cmdCreateSubFolder",
            "txbExcludedFilepaths", "cmdReportFile", "txbReportFile",
            // The options, top to bottom.
            "txbFileExtension", "chkWarnIfEarlier", "chkWarnIfSmaller", "cboPercent",
            "chkSuppressDetailedReports", "chkPauseAfterFirstCopy", "chkPauseAfterFirstDelete",
            "chkOverwriteDeletedFilesx", "chkDisableOutputToFile", "chkSaveSetupOnQuit",
            // The command frame, top to bottom.
            "cmdSetup", "cmdListSubFolders", "cmdCheckBackupState", "cmdBackupAllFiles",
            "cmdBackupModifiedFiles", "cboModifiedSince", "cmdDeleteAllBackupFiles",
            "cmdReportScreen", "cmdUseMultipleBackup", "cmdHelp", "cmdQuit"};
        const QStringList round = TabRound(w.Window().cmdSpecifyDirectory[0]);
        QVERIFY2(round == expected, qPrintable(round.join(", ")));
    }

    void mainWindowShortcuts() {
        ReadyWindow w;
        ui::MainWindow& main = w.Window();

        QTest::keyClick(&main, Qt::Key_F1);
        QVERIFY(VisibleHelpViewer());
        VisibleHelpViewer()->hide();

        // Ctrl+O and Ctrl+S go through the setup menus to the setup-file dialog.
        QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.harness.dialogs.fileDialogs.size(), std::size_t{1});
        QCOMPARE(w.harness.dialogs.fileDialogs.back().kind, ui::FileDialogRequest::Kind::Open);
        main.DialogJustClosed = false;
        QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.harness.dialogs.fileDialogs.size(), std::size_t{2});
        QCOMPARE(w.harness.dialogs.fileDialogs.back().kind, ui::FileDialogRequest::Kind::Save);
        main.DialogJustClosed = false;
        QVERIFY(main.fraMenu->isEnabled());

        // Escape closes an open setup menu, as "Not now" does.
        QTest::mouseClick(main.cmdSetup, Qt::LeftButton);
        QVERIFY(main.fraSetup->isVisible());
        QTest::keyClick(&main, Qt::Key_Escape);
        QVERIFY(!main.fraSetup->isVisible());
        QVERIFY(main.fraMenu->isEnabled());

        // Enter presses the focused button: the next step is the backup.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main.cmdBackupModifiedFiles));
        main.cmdHelp->setFocus();
        QTest::keyClick(main.cmdHelp, Qt::Key_Return);
        QVERIFY(VisibleHelpViewer());
        VisibleHelpViewer()->hide();

        QSignalSpy ended(&main, &ui::MainWindow::ended);
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(ended.count(), 1);
    }

    // Every button of the main window has a mnemonic of its own, and Alt
    // with it presses the button.
    void mnemonicsOnTheMainWindow() {
        ReadyWindow w;
        ui::MainWindow& main = w.Window();
        QStringList letters;
        for (const QPushButton* button :
             {main.cmdQuit, main.cmdHelp, main.cmdSetup, main.cmdBackupModifiedFiles,
              main.cmdBackupAllFiles, main.cmdCheckBackupState, main.cmdSpecifyDirectory[0],
              main.cmdSpecifyDirectory[1]}) {
            const qsizetype mark = button->text().indexOf('&');
            QVERIFY2(mark >= 0, qPrintable(button->text()));
            letters << button->text().mid(mark + 1, 1).toLower();
        }
        QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
        QCOMPARE(ui::PlainCaption(main.cmdQuit->text()), QString("Quit"));

        QSignalSpy ended(&main, &ui::MainWindow::ended);
        QTest::keyClick(&main, Qt::Key_Q, Qt::AltModifier);
        QTRY_COMPARE(ended.count(), 1);  // a mnemonic presses its button after a moment
    }

    // The pointer over a button takes the focus only from another button:
    // typed text stays where it was typed.
    void hoverTakesTheFocusOnlyFromButtons() {
        ReadyWindow w;
        ui::MainWindow& main = w.Window();
        main.txbExcludedFilepaths->setFocus();
        QTest::keyClicks(main.txbExcludedFilepaths, "cache");
        Hover(main.cmdQuit);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main.txbExcludedFilepaths));
        QTest::keyClicks(QApplication::focusWidget(), ",tmp");
        QCOMPARE(main.txbExcludedFilepaths->text(), QString("cache,tmp"));

        main.cmdHelp->setFocus();
        Hover(main.cmdQuit);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main.cmdQuit));
    }

    void reportWindowKeys() {
        ReadyWindow w;
        ui::ReportWindow& report = w.Window().Reports();
        report.TextReset("Current date/time: 07.03.2026 09:05\r\n");
        ReportButtons finished;
        finished.showCopy = true;
        finished.showCancel = true;
        finished.cancelCaption = GetText(58);
        report.SetButtons(finished);
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            report.ShowWindow();
            QApplication::setActiveWindow(&report);
            report.txbText->setFocus();
            QTest::keyClick(report.txbText, key);
            QVERIFY(report.isHidden());
        }
    }

    // Enter answers with the default button and Escape cancels, in each
    // question window.
    void questionWindowKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("backup, Enter") << int(Qt::Key_Return) << false << true;
        QTest::newRow("backup, Escape") << int(Qt::Key_Escape) << false << false;
        QTest::newRow("deletion, Enter (No)") << int(Qt::Key_Return) << true << false;
        QTest::newRow("deletion, Escape") << int(Qt::Key_Escape) << true << false;
    }

    void questionWindowKeys() {
        QFETCH(int, key);
        QFETCH(bool, deletion);
        QFETCH(bool, confirmed);
        ReadyWindow w;
        ui::MainWindow& main = w.Window();
        WhenModalShown([key](QWidget* modal) { QTest::keyClick(modal, Qt::Key(key)); });
        const OperationKind kind =
            deletion ? OperationKind::DeleteTargetFiles : OperationKind::BackupAllFiles;
        QCOMPARE(main.ConfirmWindow().Ask(kind, main.CurrentSetup()), confirmed);

        auto* erfo = main.findChild<ui::ReportFileOptionsWindow*>();
        WhenModalShown([key](QWidget* modal) { QTest::keyClick(modal, Qt::Key(key)); });
        const ReportFileAnswer answer = erfo->Ask();
        QCOMPARE(answer,
                 key == Qt::Key_Return ? ReportFileAnswer::Overwrite : ReportFileAnswer::Cancel);

        auto* older = main.Reports().findChild<ui::OlderFileWindow*>();
        WhenModalShown([key](QWidget* modal) {
            if (key == Qt::Key_Return) modal->findChild<QRadioButton*>()->click();
            QTest::keyClick(modal, Qt::Key(key));
        });
        const OlderFileAnswer older_answer = older->Ask("Source file is older", "a.txt");
        if (key == Qt::Key_Escape)
            QCOMPARE(older_answer, OlderFileAnswer::Cancel);
        else
            QVERIFY(older_answer != OlderFileAnswer::Cancel);
    }
};

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::WindowKeyboardTest)
#include "WindowKeyboardTest.moc"
