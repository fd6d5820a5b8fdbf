// Twips, the window-wide operations on controls, and the core's message boxes.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ui/Dialogs.h"
#include "ui/QtInteraction.h"
#include "ui/Twips.h"
#include "ui/WindowTools.h"

using namespace tarnwell;
using namespace tarnwell::ui;

namespace {

// A window with one control of each kind directly on it and a frame holding a
// button and a text box.
struct SampleWindow {
    QWidget window;
    QPushButton* button = new QPushButton("button", &window);
    QCheckBox* checkBox = new QCheckBox("check", &window);
    QRadioButton* optionButton = new QRadioButton("option", &window);
    QComboBox* comboBox = new QComboBox(&window);
    QComboBox* editableCombo = new QComboBox(&window);
    QLineEdit* textBox = new QLineEdit(&window);
    QPlainTextEdit* textArea = new QPlainTextEdit(&window);
    QLabel* label = new QLabel("label", &window);
    QListWidget* list = new QListWidget(&window);
    QFrame* panel = new QFrame(&window);
    QGroupBox* frame = new QGroupBox("frame", &window);
    QPushButton* buttonInFrame = new QPushButton("inner", frame);
    QLineEdit* textBoxInFrame = new QLineEdit(frame);

    SampleWindow() {
        editableCombo->setEditable(true);
        QFont font = window.font();
        font.setFamily("Original Family");
        window.setFont(font);
    }
};

}  // namespace

class WindowToolsTest : public QObject {
    Q_OBJECT

  private slots:
    // Every case expects round to nearest at pixels = twips × dpi / 1440: 4000 × 96 / 1440 =
    // 266.67 gives 267, 7 twips gives 0.47 and so 0, 8 twips gives 0.53 and so 1, and −300 gives
    // −20.
    void twipsAtGivenDpi() {
        struct Case {
            int twips;
            double dpi;
            int pixels;
        };
        for (const Case& c : {Case{15, 96, 1}, Case{1440, 96, 96}, Case{4000, 96, 267},
                              Case{3000, 96, 200}, Case{1440, 120, 120}, Case{1440, 144, 144},
                              Case{-300, 96, -20}, Case{7, 96, 0}, Case{8, 96, 1}}) {
            QCOMPARE(Twips::ToPixelsAtDpi(c.twips, c.dpi), c.pixels);
        }
        QCOMPARE(Twips::FromPixelsAtDpi(1, 96), 15);
        QCOMPARE(Twips::FromPixelsAtDpi(96, 144), 960);
        // Converting back is not exact: 267 pixels × 1440 / 96 = 4005 twips, not the 4000 that
        // produced them.
        QCOMPARE(Twips::FromPixelsAtDpi(267, 96), 4005);
    }

    // ToPixels on a widget must match ToPixelsAtDpi at that widget's logical dpi. The rectangle
    // form converts left, top, width and height each on its own.
    void twipsOnTheScreenFollowItsDpi() {
        QWidget widget;
        const double dpi = Twips::LogicalDpi(&widget);
        QVERIFY(dpi > 0);
        QCOMPARE(Twips::ToPixels(6000, &widget), Twips::ToPixelsAtDpi(6000, dpi));
        QCOMPARE(Twips::ToPixels(150, 300, 6000, 1000, &widget),
                 QRect(Twips::ToPixelsAtDpi(150, dpi), Twips::ToPixelsAtDpi(300, dpi),
                       Twips::ToPixelsAtDpi(6000, dpi), Twips::ToPixelsAtDpi(1000, dpi)));
    }

    // SetFocusSafely should refuse null, hidden and disabled controls, and accept a visible,
    // enabled one.
    void focusOnlyForVisibleEnabledControls() {
        SampleWindow sample;
        sample.window.show();
        sample.window.activateWindow();
        // The focus check at the end depends on the window being active, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(&sample.window));

        QVERIFY(!SetFocusSafely(nullptr));
        sample.checkBox->hide();
        QVERIFY(!SetFocusSafely(sample.checkBox));
        sample.buttonInFrame->setEnabled(false);
        QVERIFY(!SetFocusSafely(sample.buttonInFrame));
        // The button is enabled again but its group box is not. Qt then counts it as disabled, and
        // SetFocusSafely must refuse it as well.
        sample.frame->setEnabled(false);
        sample.buttonInFrame->setEnabled(true);
        QVERIFY(!SetFocusSafely(sample.buttonInFrame));
        QVERIFY(!sample.buttonInFrame->hasFocus());

        QVERIFY(SetFocusSafely(sample.textBox));
        QVERIFY(sample.textBox->hasFocus());
    }

    // enablingByKind runs once per row below. Each flag adds one kind of control to what
    // SetControlsEnabled disables.
    void enablingByKind_data() {
        QTest::addColumn<bool>("framesToo");
        QTest::addColumn<bool>("textBoxesToo");
        QTest::addColumn<bool>("labelsToo");
        QTest::newRow("buttons, boxes and lists only") << false << false << false;
        QTest::newRow("with frames") << true << false << false;
        QTest::newRow("with text boxes") << false << true << false;
        QTest::newRow("with labels") << false << false << true;
        QTest::newRow("everything") << true << true << true;
    }

    void enablingByKind() {
        QFETCH(bool, framesToo);
        QFETCH(bool, textBoxesToo);
        QFETCH(bool, labelsToo);
        SampleWindow sample;
        SetControlsEnabled(&sample.window, false, framesToo, textBoxesToo, labelsToo);

        // Buttons, check boxes, option buttons and both combo boxes are disabled under every
        // combination of flags. This includes a button inside the group box.
        for (QWidget* always : std::initializer_list<QWidget*>{
                 sample.button, sample.checkBox, sample.optionButton, sample.comboBox,
                 sample.editableCombo, sample.buttonInFrame}) {
            QVERIFY2(!always->isEnabled(), qPrintable(always->metaObject()->className()));
        }
        QCOMPARE(sample.frame->isEnabled(), !framesToo);
        // A plain QFrame counts as a frame, just like the group box.
        QCOMPARE(sample.panel->isEnabled(), !framesToo);
        QCOMPARE(sample.textBox->isEnabled(), !textBoxesToo);
        QCOMPARE(sample.textArea->isEnabled(), !textBoxesToo);
        // A text box in a disabled frame is disabled with it.
        QCOMPARE(sample.textBoxInFrame->isEnabled(), !textBoxesToo && !framesToo);
        QCOMPARE(sample.label->isEnabled(), !labelsToo);
        QVERIFY(sample.list->isEnabled());

        // Enabling with the same flags must bring back every child. That includes the text box
        // that was disabled only through its frame.
        SetControlsEnabled(&sample.window, true, framesToo, textBoxesToo, labelsToo);
        for (QWidget* control : sample.window.findChildren<QWidget*>()) {
            QVERIFY2(control->isEnabled(), qPrintable(control->metaObject()->className()));
        }
    }

    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, the highest ratio, and a colour on itself
    // gives 1, the lowest. Grey 0x77 on white lands at about 4.48, just under the 4.5 the later
    // tests use as the bar for readable.
    void contrastRatios() {
        QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(ContrastRatio(Qt::white, Qt::white), 1.0);
        QVERIFY(qAbs(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) - 4.48) < 0.01);
    }

    // The accent stays where the palette's text is readable on it; a dark
    // palette gets the accent's hue at its own lightness.
    void accentFollowsThePalette() {
        // The accent is a pale blue. Black text is readable on it, so the light palette keeps it
        // unchanged.
        const QColor accent(0xEE, 0xF2, 0xF8);
        QPalette light;
        light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
        light.setColor(QPalette::WindowText, Qt::black);
        QCOMPARE(AccentedBackground(light, accent), accent);

        QPalette dark;
        dark.setColor(QPalette::Window, QColor(53, 53, 53));
        dark.setColor(QPalette::WindowText, Qt::white);
        // White text is not readable on the pale accent. The result keeps the accent's hue but
        // must reach 4.5 against white, and it must differ from the plain dark window.
        const QColor tinted = AccentedBackground(dark, accent);
        QVERIFY(ContrastRatio(Qt::white, tinted) >= 4.5);
        QCOMPARE(tinted.hslHue(), accent.hslHue());
        QVERIFY(tinted != dark.color(QPalette::Window));

        // Mid-grey text is readable on neither: the window's own colour.
        QPalette grey;
        grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        grey.setColor(QPalette::WindowText, QColor(0x90, 0x90, 0x90));
        // Text 0x90 on window 0x80 has almost no contrast, so no lightness of the accent satisfies
        // it and the window colour comes back as is.
        QCOMPARE(AccentedBackground(grey, accent), QColor(0x80, 0x80, 0x80));
    }

    // Pure red has HSL hue 0. ReadableText may change its lightness so it reaches 4.5 on white,
    // mid-grey and black alike, but the hue must stay 0.
    void readableTextOnLightAndDark() {
        for (const QColor background : {QColor(Qt::white), QColor(53, 53, 53), QColor(Qt::black)}) {
            QPalette palette;
            palette.setColor(QPalette::Window, background);
            const QColor red = ReadableText(palette, QColor(255, 0, 0));
            QVERIFY2(ContrastRatio(red, background) >= 4.5, qPrintable(background.name()));
            QCOMPARE(red.hslHue(), 0);
        }
    }

    // A single & is dropped and && becomes one &. Captions without any & pass through unchanged,
    // including the empty one.
    void captionsWithAndWithoutMnemonics() {
        const struct {
            const char* caption;
            const char* plain;
        } cases[] = {{"&Quit", "Quit"},
                     {"Back &up", "Back up"},
                     {"Load && save", "Load & save"},
                     {"Empty...", "Empty..."},
                     {"", ""}};
        for (const auto& c : cases) QCOMPARE(PlainCaption(c.caption), QString(c.plain));
    }

    // Each button the first free first letter of one of its words, else any
    // free letter; a letter set by hand stays and is not given twice; a
    // button without a free letter keeps its caption.
    void mnemonicsAreGivenOnce() {
        QWidget window;
        const QStringList captions = {"Clear", "Check backup state", "&Help", "Help me", "Cc",
                                      "Clear"};
        QList<QAbstractButton*> buttons;
        for (const QString& caption : captions) buttons << new QPushButton(caption, &window);
        AssignMnemonics(buttons);
        QStringList given;
        for (const QAbstractButton* button : buttons) given << button->text();
        // Traced: "Clear" takes C. "Check backup state" finds C taken and takes b from "backup".
        // "&Help" keeps its H. "Help me" finds H taken and takes m. "Cc" has no free letter and is
        // left alone. The second "Clear" finds C taken and falls back to l.
        QCOMPARE(given, QStringList({"&Clear", "Check &backup state", "&Help", "Help &me", "Cc",
                                     "C&lear"}));
        // Every button now has its & or has no free letter, so a second pass must leave all
        // captions as they are.
        AssignMnemonics(buttons);  // again: nothing changes
        for (qsizetype i = 0; i < buttons.size(); ++i) QCOMPARE(buttons[i]->text(), given[i]);
    }

    // SetFormBackColor paints the window, check and option buttons, the label and both frames, and
    // turns on autofill so the colour actually shows.
    void backColourOfWindowAndPlainControls() {
        SampleWindow sample;
        const QColor colour(0x20, 0x40, 0x60);
        SetFormBackColor(&sample.window, colour);
        for (QWidget* coloured :
             std::initializer_list<QWidget*>{&sample.window, sample.checkBox, sample.optionButton,
                                             sample.label, sample.frame, sample.panel}) {
            QCOMPARE(coloured->palette().color(QPalette::Window), colour);
            QVERIFY(coloured->autoFillBackground());
        }
        // Buttons, text boxes, combo boxes and lists keep their own look: no autofill, and their
        // Base colour is not the form colour.
        for (QWidget* plain : std::initializer_list<QWidget*>{sample.button, sample.textBox,
                                                              sample.comboBox, sample.list}) {
            QVERIFY(!plain->autoFillBackground());
            QVERIFY(plain->palette().color(QPalette::Base) != colour);
        }
    }

    void coreQuestionsGoThroughTheDialogs() {
        // Only one answer is queued, No, for the first question asked.
        DialogScript script;
        script.answers.push_back(MessageAnswer::No);
        QWidget window;
        QtInteraction interaction(&window);
        Message question{"Stop the operation?", "Back up new and modified", MessageIcon::Question,
                         MessageButtons::YesNo, MessageAnswer::Yes};
        QCOMPARE(interaction.Ask(question), MessageAnswer::No);
        // With the queued answer used up, the second Ask gets Yes, the answer named last in the
        // message.
        QCOMPARE(interaction.Ask(question), MessageAnswer::Yes);
        QCOMPARE(script.messages.size(), std::size_t{2});
        // The script records every message it is asked, with the message's text and title as
        // given.
        QCOMPARE(script.messages[0].text, question.text);
        QCOMPARE(script.messages[0].title, question.title);
        // Beep is only called here; the test checks nothing about it.
        interaction.Beep(350, 350);
    }
};

QTEST_MAIN(WindowToolsTest)
#include "WindowToolsTest.moc"
