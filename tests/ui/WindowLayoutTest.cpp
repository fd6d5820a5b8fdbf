// Every window at the desktop's scale and font (the test runs at scale
// factors 1, 1.5 and 2, and with a 13-point system font): no label or button
// smaller than its text, no two visible controls over each other, the
// desktop's fonts, controls that follow the window's size, and the coloured
// windows readable in a light and a dark palette.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QtTest>
#include <functional>

#include "report/ReportView.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "support/TempTree.h"
#include "ui/ConfirmationWindow.h"
#include "ui/HelpWindow.h"
#include "ui/MultipleBackupWindow.h"
#include "ui/OlderFileWindow.h"
#include "ui/PopUpWindow.h"
#include "ui/ReportFileOptionsWindow.h"
#include "ui/ReportWindow.h"
#include "ui/SubfolderSelectionWindow.h"
#include "ui/WindowTools.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {
namespace {

// Parts of a control (a combo box's line edit, a text area's scroll bars)
// are not controls of their own.
bool InsideCompound(const QWidget* widget, const QWidget* window) {
    // The walk stops at the window, so containers outside it are never counted.
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        // A combo box's line edit and a scroll area's viewport and scroll bars lie below these,
        // and they are judged as part of the whole.
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    }
    return false;
}

// Only these kinds are checked for size, overlap and font; frames and plain containers can hold or
// overlap controls without fault.
bool IsControl(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QScrollBar*>(widget);
}

// Gives fault messages a readable name: the object name, else the quoted caption without its
// mnemonic mark, else the class name.
QString NameOf(const QWidget* control) {
    const QString name = control->objectName();
    if (!name.isEmpty()) return name;
    // PlainCaption strips the mnemonic ampersand, so the quoted caption matches the text on
    // screen.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return '"' + ui::PlainCaption(button->text()) + '"';
    if (const auto* label = qobject_cast<const QLabel*>(control)) return '"' + label->text() + '"';
    return control->metaObject()->className();
}

QList<QWidget*> VisibleControls(QWidget* window) {
    QList<QWidget*> controls;
    // findChildren searches all descendants, so controls inside frames are included too.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // isVisibleTo skips controls hidden inside the window, and isWindow skips child windows
        // such as dialogs parented to it.
        if (child->isVisibleTo(window) && child->isWindow() == false && IsControl(child) &&
            !InsideCompound(child, window)) {
            controls.append(child);
        }
    }
    return controls;
}

// What is wrong with the window's controls as they stand: a label or button
// smaller than its text needs, two controls over each other, a font other
// than the desktop's.
QStringList LayoutFaults(QWidget* window) {
    QStringList faults;
    const QList<QWidget*> controls = VisibleControls(window);
    const QString systemFamily = QApplication::font().family();
    const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (QWidget* control : controls) {
        const QSize size = control->size();
        const auto* label = qobject_cast<const QLabel*>(control);
        if (label && !label->text().isEmpty()) {
            // A wrapped label needs the height its text takes at its present width; an unwrapped
            // one needs its size hint's height.
            const int needed = label->wordWrap() ? label->heightForWidth(size.width())
                                                 : label->sizeHint().height();
            if (size.height() < needed)
                faults << QString("%1 is %2 px high, its text needs %3")
                              .arg(NameOf(control))
                              .arg(size.height())
                              .arg(needed);
            // Width is checked only for unwrapped labels, since a wrapped label breaks its text
            // onto more lines instead.
            if (!label->wordWrap() && size.width() < label->sizeHint().width())
                faults << QString("%1 is %2 px wide, its text needs %3")
                              .arg(NameOf(control))
                              .arg(size.width())
                              .arg(label->sizeHint().width());
        }
        // Check boxes and radio buttons are buttons too, so their captions must fit in both
        // directions.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            const QSize needed = button->sizeHint();
            if (size.width() < needed.width() || size.height() < needed.height())
                faults << QString("%1 is %2x%3, its caption needs %4x%5")
                              .arg(NameOf(control))
                              .arg(size.width())
                              .arg(size.height())
                              .arg(needed.width())
                              .arg(needed.height());
        }
        const QString family = control->font().family();
        // The fixed-width system font is also allowed, for text shown in a fixed font.
        if (family != systemFamily && family != fixedFamily)
            faults << QString("%1 is drawn in %2").arg(NameOf(control), family);
    }
    // Every pair is compared once (j starts after i), so each overlap is reported once.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            // Both rectangles are mapped to window coordinates, because controls in different
            // frames have different origins.
            const QRect first(controls[i]->mapTo(window, QPoint()), controls[i]->size());
            const QRect second(controls[j]->mapTo(window, QPoint()), controls[j]->size());
            const QRect common = first.intersected(second);
            // Overlap must exceed one pixel both ways; a shared one-pixel edge, for example from
            // rounding at scale 1.5, is not a fault.
            if (common.width() > 1 && common.height() > 1)
                faults
                    << QString("%1 and %2 overlap").arg(NameOf(controls[i]), NameOf(controls[j]));
        }
    }
    return faults;
}

// The window's faults at its own size and once made larger: the controls
// follow the window.
void CheckWindow(QWidget* window) {
    // Processing events after show lets the layout settle before the geometry is read.
    window->show();
    QApplication::processEvents();
    const QStringList faults = LayoutFaults(window);
    QVERIFY2(faults.isEmpty(), qPrintable(window->windowTitle() + ": " + faults.join("; ")));
    // A window whose minimum size equals its maximum size cannot be resized, so the larger check
    // is skipped.
    if (window->minimumSize() == window->maximumSize()) return;
    // 200 by 120 pixels larger shows whether the controls follow the window or stay where they
    // were.
    window->resize(window->size() + QSize(200, 120));
    QApplication::processEvents();
    const QStringList larger = LayoutFaults(window);
    QVERIFY2(larger.isEmpty(),
             qPrintable(window->windowTitle() + " made larger: " + larger.join("; ")));
}

// Runs `check` on the modal window `open` brings up, then closes it.
void CheckModal(const std::function<void()>& open) {
    // The callback must be registered before open() runs, since open() blocks in the modal loop;
    // closing the window lets open() return.
    WhenModalShown([](QWidget* modal) {
        CheckWindow(modal);
        modal->close();
    });
    open();
}

// The dark palette of the Fusion style that desktops' dark themes resemble.
QPalette DarkPalette() {
    // The highlight text is black and the rest of the text white on greys 53 and 42, so any window
    // that keeps its own dark text fails the contrast check.
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(42, 42, 42);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, Qt::white);
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// The lowest contrast between text and background over the window's labels
// and option buttons, with the colours they are drawn in.
double LowestContrast(QWidget* window, QString* where) {
    // 21 is the highest ratio the contrast formula can give (black on white), so any real control
    // is at or below it.
    double lowest = 21;
    for (QWidget* control : VisibleControls(window)) {
        // Only labels and option buttons are drawn straight on the window's background with
        // WindowText; other controls use Base or Button.
        if (!qobject_cast<QLabel*>(control) && !qobject_cast<QRadioButton*>(control) &&
            !qobject_cast<QCheckBox*>(control)) {
            continue;
        }
        const QPalette palette = control->palette();
        // The colours come from the control's own palette, so a tint set on the window or on the
        // control itself is what gets measured.
        const double ratio =
            ui::ContrastRatio(palette.color(QPalette::WindowText), palette.color(QPalette::Window));
        if (ratio < lowest) {
            // `where` is left untouched when no control falls below 21.
            lowest = ratio;
            *where = NameOf(control);
        }
    }
    return lowest;
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // Captions such as GetText(58) come from the program text, so it must load before any window
    // is built.
    void initTestCase() {
        QVERIFY(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
        // Logging the scale factor and font puts in the output which of the runs failed.
        qInfo("scale factor %s, system font %s %g pt", qgetenv("QT_SCALE_FACTOR").constData(),
              qPrintable(QApplication::font().family()), QApplication::font().pointSizeF());
    }

    void mainWindow() {
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        CheckWindow(&harness.Window());
    }

    void mainWindowWithMultipleBackup() {
        TempTree tree;
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        harness.dialogs.fileNames.push_back(QString::fromStdString(tree.MakeFolder("setups")));
        // The queued folder name answers the folder dialog for the setups folder, so multiple
        // backup can then be switched on.
        harness.Window().OnSpecifyDirectoryClicked(2);
        harness.Window().OnUseMultipleBackupClicked();
        CheckWindow(&harness.Window());
    }

    void reportWindowDuringAndAfterARun() {
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        ui::ReportWindow& report = harness.Window().Reports();
        // Sets the report's text before the window is shown.
        report.TextReset("Current date/time: 07.03.2026 09:05\r\n");
        report.ShowWindow();
        // Long folder and file names test whether the progress labels fit.
        report.SetLabel(ProgressLabel::SourceFolder, "/home/user/Documents/Letters/");
        report.SetLabel(ProgressLabel::TargetFolder, "/media/backup/Documents/Letters/");
        report.SetLabel(ProgressLabel::FileName, "to the bank, June.odt");
        report.SetLabel(ProgressLabel::BytesCopied, "Bytes copied: 1,234,567");
        report.SetLabel(ProgressLabel::FreeSpace, "Free space on target: 12.3 GB");
        // The buttons as they stand during a run: pause, the suppress check box and cancel.
        ReportButtons running;
        running.showPause = true;
        running.pauseCaption = "Pause";
        running.showSuppressCheck = true;
        running.showCancel = true;
        running.cancelCaption = "Cancel operation";
        report.SetButtons(running);
        CheckWindow(&report);

        // The buttons after a run: copy and the closing button.
        ReportButtons finished;
        finished.showCopy = true;
        finished.showCancel = true;
        finished.cancelCaption = GetText(58);
        report.SetButtons(finished);
        CheckWindow(&report);
        // The longest caption of the copy button, chosen by selecting text.
        report.cmdCopyToClipboard->setText(QString::fromStdString(GetText(113)));
        CheckWindow(&report);
    }

    void questionWindows() {
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        ui::MainWindow& main = harness.Window();
        Setup setup;
        setup.FileExtension = "odt";
        for (const OperationKind kind :
             {OperationKind::BackupAllFiles, OperationKind::BackupModifiedFiles,
              OperationKind::DeleteTargetFiles}) {
            // Each kind of operation brings up the confirmation window with its own text.
            CheckModal([&] { main.ConfirmWindow().Ask(kind, setup, true); });
        }
        auto* erfo = main.findChild<ui::ReportFileOptionsWindow*>();
        QVERIFY(erfo);
        CheckModal([erfo] { erfo->Ask(); });
        auto* older = main.Reports().findChild<ui::OlderFileWindow*>();
        QVERIFY(older);
        // A long, many-line message tests whether the older-file window grows to fit it.
        CheckModal([older] {
            older->Ask("Source file is older than backup file",
                       "The source file\n/home/user/Documents/Letters/to the bank.odt\n"
                       "is older than its backup file\n"
                       "/media/backup/Documents/Letters/to the bank.odt\n"
                       "Source: 07.03.2026 09:05   Backup: 08.03.2026 10:15");
        });
        CheckModal([&main] {
            main.PopUps().PopUpCenter(
                "\nThis computer will shut down in about 30 seconds.\n"
                "Click here to cancel the shutdown.",
                6000, 1000, 0);
        });
    }

    void helpViewer() {
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        // The viewer is parented to the main window, as the program shows it.
        ui::HelpWindow viewer(&harness.Window());
        viewer.ShowHelp(&harness.Window());
        CheckWindow(&viewer);
    }

    void selectSubfoldersWindow() {
        TempTree tree;
        for (const char* name : {"Documents", "Music", "Pictures", "a rather long folder name"})
            tree.WriteFile(std::string("src/") + name + "/f", "x");
        ui::SubfolderSelectionWindow window;
        window.Instruction = "Select subfolders of the source folder to be INCLUDED in the backup";
        window.Folder = tree.Path("src/");
        window.show();
        // Reads the subfolders outside a modal loop, so the rows exist when the window is checked.
        window.OnActivate();
        // Rows are cut at the edge of their panel; made wide enough, the
        // window shows every caption whole.
        int widest = 0;
        for (const QCheckBox* box : window.chkSubfolder)
            widest = std::max(widest, box->sizeHint().width());
        // Widening to 1.5 times the widest caption (300 pixels gives 450) leaves room for the
        // checkbox indicator and margins.
        window.resize(std::max(window.width(), widest * 3 / 2), window.height());
        CheckWindow(&window);
    }

    void multipleBackupWindow() {
        TempTree tree;
        MainWindowHarness harness;
        QVERIFY(harness.Load());
        const std::string setups = tree.MakeFolder("setups");
        Setup setup;
        tree.WriteFile("src/letter.odt", std::string(5000, 'x'));
        setup.SourceFolder = tree.Path("src/");
        setup.TargetFolder = tree.MakeFolder("tgt") + "/";
        // Three setups whose source and target both exist, so their figures can be worked out.
        for (const char* name : {"daily.tnw", "photos.tnw", "weekly.tnw"})
            QVERIFY(SaveSetupToFile(setups + "/" + name, setup));
        // A setup that cannot be checked: the figures give the reason.
        setup.TargetFolder = tree.Path("unplugged/");
        QVERIFY(SaveSetupToFile(setups + "/offsite.tnw", setup));
        harness.dialogs.fileNames.push_back(QString::fromStdString(setups));
        harness.Window().OnSpecifyDirectoryClicked(2);
        harness.Window().OnUseMultipleBackupClicked();
        ui::MultipleBackupWindow window(harness.Window());
        // Checked while the rows say "checking…" and again with their figures.
        bool figuresShown = false;
        // The window is checked at once while its rows still say "checking", then again after the
        // figures arrive.
        WhenModalShown([&window, &figuresShown](QWidget* modal) {
            CheckWindow(modal);
            // qWaitFor returns false if the rows are still checking when it gives up, which makes
            // figuresShown false and fails the test.
            figuresShown = QTest::qWaitFor([&window] {
                for (const QLabel* label : window.lblSetupStatus)
                    if (label->text().startsWith("checking")) return false;
                return true;
            });
            CheckWindow(modal);
            modal->close();
        });
        // Open runs the modal window and returns once the callback has closed it.
        window.Open();
        QVERIFY(figuresShown);
    }

    // The windows coloured as accents stay readable in a light and in a dark
    // palette: every label and option at a contrast of 4.5 at least.
    void colouredWindowsAreReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light Fusion palette") << false;
        QTest::newRow("dark Fusion palette") << true;
    }

    void colouredWindowsAreReadable() {
        QFETCH(bool, dark);
        // The palette and style are set for the whole application, so both are saved and put back
        // for the tests that follow.
        const QPalette saved = QApplication::palette();
        const QString savedStyle = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        // The light row uses Fusion's own standard palette; the dark row uses the palette above.
        QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
        {
            // The harness lives in this block so its windows are gone before the palette and style
            // are restored.
            MainWindowHarness harness;
            QVERIFY(harness.Load());
            ui::MainWindow& main = harness.Window();
            Setup setup;
            const auto check = [](QWidget* modal) {
                QString where;
                const double lowest = LowestContrast(modal, &where);
                QVERIFY2(lowest >= 4.5,
                         qPrintable(
                             QString("%1: %2 at %3").arg(modal->windowTitle(), where).arg(lowest)));
                // Still coloured: the accent tints the window's background.
                QVERIFY(modal->palette().color(QPalette::Window) !=
                        QApplication::palette().color(QPalette::Window));
                modal->close();
            };
            for (const OperationKind kind :
                 {OperationKind::BackupAllFiles, OperationKind::DeleteTargetFiles}) {
                WhenModalShown(check);
                // Each question window must pass the check and be closed by it before Ask returns.
                main.ConfirmWindow().Ask(kind, setup, false);
            }
            WhenModalShown(check);
            // The report-file question is checked the same way.
            main.findChild<ui::ReportFileOptionsWindow*>()->Ask();
        }
        QApplication::setPalette(saved);
        QApplication::setStyle(savedStyle);
    }
};

}  // namespace tarnwell::test

// A main of its own, instead of QTEST_MAIN, so the font can be set after the application exists
// and before any window is built.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop's font size under test, as a desktop with a larger system font sets it.
    if (const QByteArray points = qgetenv("TARNWELL_TEST_FONT_POINTS"); !points.isEmpty()) {
        QFont font = QApplication::font();
        font.setPointSizeF(points.toDouble());
        QApplication::setFont(font);
    }
    tarnwell::test::WindowLayoutTest test;
    // qExec gets the command line, so the usual QtTest options such as choosing single slots still
    // work.
    return QTest::qExec(&test, argc, argv);
}

#include "WindowLayoutTest.moc"
