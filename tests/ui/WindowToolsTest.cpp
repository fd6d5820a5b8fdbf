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
        QCOMPARE(Twips::FromPixelsAtDpi(267, 96), 4005);
    }

    void twipsOnTheScreenFollowItsDpi() {
        QWidget widget;
        const double dpi = Twips::LogicalDpi(&widget);
        QVERIFY(dpi > 0);
        QCOMPARE(Twips::ToPixels(6000, &widget), Twips::ToPixelsAtDpi(6000, dpi));
        QCOMPARE(Twips::ToPixels(150, 300, 6000, 1000, &widget),
                 QRect(Twips::ToPixelsAtDpi(150, dpi), Twips::ToPixelsAtDpi(300, dpi),
                       Twips::ToPixelsAtDpi(6000, dpi), Twips::ToPixelsAtDpi(1000, dpi)));
    }

    void focusOnlyForVisibleEnabledControls() {
        SampleWindow sample;
        sample.window.show();
        sample.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sample.window));

        QVERIFY(!SetFocusSafely(nullptr));
        sample.checkBox->hide();
        QVERIFY(!SetFocusSafely(sample.checkBox));
        sample.buttonInFrame->setEnabled(false);
        QVERIFY(!SetFocusSafely(sample.buttonInFrame));
        sample.frame->setEnabled(false);
        sample.buttonInFrame->setEnabled(true);
        QVERIFY(!SetFocusSafely(sample.buttonInFrame));
        QVERIFY(!sample.buttonInFrame->hasFocus());

        QVERIFY(SetFocusSafely(sample.textBox));
        QVERIFY(sample.textBox->hasFocus());
    }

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

        for (QWidget* always : std::initializer_list<QWidget*>{
                 sample.button, sample.checkBox, sample.optionButton, sample.comboBox,
                 sample.editableCombo, sample.buttonInFrame}) {
            QVERIFY2(!always->isEnabled(), qPrintable(always->metaObject()->className()));
        }
        QCOMPARE(sample.frame->isEnabled(), !framesToo);
        QCOMPARE(sample.panel->isEnabled(), !framesToo);
        QCOMPARE(sample.textBox->isEnabled(), !textBoxesToo);
        QCOMPARE(sample.textArea->isEnabled(), !textBoxesToo);
        // A text box in a disabled frame is disabled with it.
        QCOMPARE(sample.textBoxInFrame->isEnabled(), !textBoxesToo && !framesToo);
        QCOMPARE(sample.label->isEnabled(), !labelsToo);
        QVERIFY(sample.list->isEnabled());

        SetControlsEnabled(&sample.window, true, framesToo, textBoxesToo, labelsToo);
        for (QWidget* control : sample.window.findChildren<QWidget*>()) {
            QVERIFY2(control->isEnabled(), qPrintable(control->metaObject()->className()));
        }
    }

    void fontWithAndWithoutTextBoxes() {
        for (const bool textBoxesToo : {false, true}) {
            SampleWindow sample;
            SetFormFont(&sample.window, "Arial", textBoxesToo, false);
            for (QWidget* control : std::initializer_list<QWidget*>{
                     sample.button, sample.checkBox, sample.optionButton, sample.comboBox,
                     sample.label, sample.frame, sample.panel, sample.buttonInFrame}) {
                QCOMPARE(control->font().family(), QString("Arial"));
            }
            // The text of an editable combo box is part of the combo box.
            QCOMPARE(sample.editableCombo->lineEdit()->font().family(), QString("Arial"));
            const QString textFamily = textBoxesToo ? "Arial" : "Original Family";
            QCOMPARE(sample.textBox->font().family(), textFamily);
            QCOMPARE(sample.textArea->font().family(), textFamily);
            QCOMPARE(sample.textBoxInFrame->font().family(), textFamily);
            QCOMPARE(sample.window.font().family(), QString("Original Family"));
        }
    }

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
        for (QWidget* plain : std::initializer_list<QWidget*>{sample.button, sample.textBox,
                                                              sample.comboBox, sample.list}) {
            QVERIFY(!plain->autoFillBackground());
            QVERIFY(plain->palette().color(QPalette::Base) != colour);
        }
    }

    void coreQuestionsGoThroughTheDialogs() {
        DialogScript script;
        script.answers.push_back(MessageAnswer::No);
        QWidget window;
        QtInteraction interaction(&window);
        Message question{"Stop the operation?", "Back up new and modified", MessageIcon::Question,
                         MessageButtons::YesNo, MessageAnswer::Yes};
        QCOMPARE(interaction.Ask(question), MessageAnswer::No);
        QCOMPARE(interaction.Ask(question), MessageAnswer::Yes);
        QCOMPARE(script.messages.size(), std::size_t{2});
        QCOMPARE(script.messages[0].text, question.text);
        QCOMPARE(script.messages[0].title, question.title);
        interaction.Beep(350, 350);
    }
};

QTEST_MAIN(WindowToolsTest)
#include "WindowToolsTest.moc"
