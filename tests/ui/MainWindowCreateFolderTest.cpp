// "Create subfolder": a new folder inside the target, offered as the target.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <optional>

#include "folders/FolderQueries.h"
#include "setup/ProgramText.h"
#include "ui/support/MainWindowHarness.h"

namespace tarnwell::test {

class MainWindowCreateFolderTest : public QObject {
    Q_OBJECT

  private slots:
    void createsTheFolderAndOffersItAsTarget();
    void refusesNamesThatCannotBeMade();
    void asksToClearAMissingTarget();
    void needsATarget();
};

namespace {

struct CreateFolderCase {
    MainWindowHarness harness;
    TempTree tree;
    std::string target;

    CreateFolderCase() {
        if (!harness.Load()) qFatal("start-up failed");
        target = tree.MakeFolder("backups") + "/";
        harness.dialogs.fileNames.push_back(QString::fromStdString(target));
        harness.Window().OnSpecifyDirectoryClicked(1);
        // Choosing the target can show messages, so they are cleared here; the counts in the tests
        // then cover only what creating a folder shows.
        harness.dialogs.messages.clear();
    }
    // Presses the button, typing `name` into the input box.
    void Create(const std::optional<QString>& name) {
        // The name is queued before the click because the input box opens inside the click's
        // handling; std::nullopt stands for a cancelled box, which the first refusal case expects
        // to show nothing.
        harness.dialogs.inputs.push_back(name);
        QTest::mouseClick(harness.Window().cmdCreateSubFolder, Qt::LeftButton);
    }
};

}  // namespace

void MainWindowCreateFolderTest::createsTheFolderAndOffersItAsTarget() {
    CreateFolderCase c;
    // This Yes answers the question whether the new folder should become the target (messages[1],
    // with Yes/No buttons).
    c.harness.dialogs.answers.push_back(MessageAnswer::Yes);
    c.Create(QString("20/26"));  // a name, not a path: the "/" goes
    // The typed "20/26" loses its "/", so the folder made is "2026" directly inside the target,
    // not a nested "20/26".
    const std::string made = c.target + "2026";
    QVERIFY(FolderExists(made));
    QString prompt = QString::fromStdString(GetText(374));
    // Program text 374 holds "C:\\" where the target belongs, so the expected prompt is built by
    // putting the real target path in its place.
    prompt.replace("C:\\", QString::fromStdString(c.target));
    QCOMPARE(c.harness.dialogs.inputPrompts.back(), prompt);
    const auto& messages = c.harness.dialogs.messages;
    // Exactly two messages: first the notice that the folder was made (text 376 and the path),
    // then the Yes/No question that names it.
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[0].text, GetText(376) + " " + made);
    QCOMPARE(messages[1].title, std::string("Create subfolder"));
    QVERIFY(messages[1].buttons == MessageButtons::YesNo);
    QVERIFY(messages[1].text.find(made) != std::string::npos);
    QCOMPARE(c.harness.CurrentSetup().TargetFolder, made + "/");
    QCOMPARE(c.harness.Window().txbDirectory[1]->text().toStdString(), made + "/");
}

void MainWindowCreateFolderTest::refusesNamesThatCannotBeMade() {
    CreateFolderCase c;
    // A folder and a file are placed where two of the typed names point, so that those names
    // already exist.
    c.tree.MakeFolder("backups/old");
    c.tree.WriteFile("backups/notes", "a file");
    const struct {
        std::optional<QString> typed;
        std::string message;  // "" = nothing shown
    } cases[] = {
        {std::nullopt, ""},
        {QString("//"), ""},
        {QString("old"), GetText(375) + " " + c.target + "old"},
        {QString("notes"),
         GetText(377) + GetText(387) + "notes" + GetText(386) + "\n" + c.target + "."},
    };
    for (const auto& one : cases) {
        // Messages are cleared on each pass, so LastMessageText and the count reflect only this
        // attempt.
        c.harness.dialogs.messages.clear();
        c.Create(one.typed);
        QCOMPARE(QString::fromStdString(c.harness.LastMessageText()),
                 QString::fromStdString(one.message));
        // No question whether to make it the target.
        QVERIFY(c.harness.dialogs.messages.size() <= 1);
        QCOMPARE(c.harness.CurrentSetup().TargetFolder, c.target);
    }
}

void MainWindowCreateFolderTest::asksToClearAMissingTarget() {
    CreateFolderCase c;
    // The target is removed after it was chosen, so it is missing when the button is pressed.
    QVERIFY(std::filesystem::remove(c.target));
    // This Yes agrees to clearing the missing target; the typed name is never used, because the
    // input box is not reached.
    c.harness.dialogs.answers.push_back(MessageAnswer::Yes);
    c.Create(QString("never asked"));
    QCOMPARE(c.harness.LastMessageText(), GetText(43) + "\n\n" + GetText(82));
    QCOMPARE(c.harness.LastMessageTitle(), std::string("Create subfolder"));
    // No prompt was recorded, which shows the check for a missing target comes before the input
    // box.
    QVERIFY(c.harness.dialogs.inputPrompts.empty());
    QVERIFY(c.harness.CurrentSetup().TargetFolder.empty());
}

void MainWindowCreateFolderTest::needsATarget() {
    // A harness loaded with no kept setup has no target, so the button can only refuse.
    MainWindowHarness harness;
    QVERIFY(harness.Load());
    QTest::mouseClick(harness.Window().cmdCreateSubFolder, Qt::LeftButton);
    QCOMPARE(harness.LastMessageText(), std::string("A target folder must first be specified."));
    QCOMPARE(harness.LastMessageTitle(), std::string("Create subfolder"));
}

}  // namespace tarnwell::test

QTEST_MAIN(tarnwell::test::MainWindowCreateFolderTest)
#include "MainWindowCreateFolderTest.moc"
