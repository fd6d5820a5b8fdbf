// RunDeleteOperation's questions and checks, in their order, and its report.

#include <gtest/gtest.h>

#include <algorithm>

#include "DeleteFixture.h"
#include "setup/ProgramText.h"

namespace tarnwell::test {
namespace {

using DeleteOperationTest = DeleteTest;

// Round false leaves no file chosen, so the run stops with kRunReportFileFirst and a.txt stays;
// round true chooses chosen.txt, so the run goes on and deletes a.txt, which round false had left.
TEST_F(DeleteOperationTest, ReportFileQuestionYesGoesOnWithTheFileNamedAndStopsWithoutOne) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named);
        Target("a.txt");
        std::int16_t result = 0;
        // WithReportFileChosen hands back the report-file question and stores the run's code in
        // result.
        const Message question = WithReportFileChosen(
            named ? tree.Path("chosen.txt") : "",
            [this, named] {
                // With a file named the deletion goes on to the wipe question.
                if (named) host.interaction.QueueAnswer(MessageAnswer::No);
                return DeleteAsked();
            },
            result);
        EXPECT_EQ(result, named ? kRunDone : kRunReportFileFirst);
        EXPECT_EQ(question.text, "Do you wish to list the files deleted in a report file?");
        EXPECT_EQ(question.title, "Report file?");
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        // In both rounds the setup takes whatever the chooser returned, empty included, and output
        // to the file stays enabled.
        EXPECT_EQ(setup.ReportFile, host.reportFileToChoose);
        EXPECT_EQ(setup.DisableOutputToFile, 0);
        EXPECT_EQ(Stands("a.txt"), !named);
        if (named) {
            const std::string report = tree.ReadFile("chosen.txt");
            EXPECT_NE(report.find("Number of files deleted: 1"), std::string::npos) << report;
        }
    }
}

// Four spellings of a report file in the target, by path, through a folder link, through "..", and
// as a link to a file there, must all be recognised.
TEST_F(DeleteOperationTest, AReportFileInsideTheTargetIsRefused) {
    const struct {
        const char* name;
        std::string reportFile;
    } cases[] = {
        {"by its path", target + "sub/report.txt"},
        {"through a link to the target", tree.MakeSymlink("to-target", target) + "/report.txt"},
        {"through ..", tree.Path("elsewhere/../tgt/report.txt")},
        {"as a link to a file there", tree.MakeSymlink("report-link.txt", target + "r.txt")},
    };
    // Made after the paths are built but before any run, so "elsewhere/.." passes through a real
    // folder.
    tree.MakeFolder("elsewhere");
    Target("a.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh interaction per case, so Shown() holds only this case's message.
        host.interaction = ScriptedInteraction();
        setup.ReportFile = c.reportFile;
        // Each refused case sets DisableOutputToFile to 1, so it is cleared before the next one.
        setup.DisableOutputToFile = 0;
        // The refusal comes before anything is deleted, so a.txt stands after every case.
        EXPECT_EQ(DeleteAsked(), kRunReportFileInTarget);
        ASSERT_EQ(host.Shown().size(), 1u);
        EXPECT_EQ(host.Shown()[0].text,
                  "The currently specified report file would be deleted by this operation.");
        EXPECT_EQ(host.Shown()[0].title, "Bad report file location");
        EXPECT_EQ(host.Shown()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(setup.DisableOutputToFile, 1);
        EXPECT_TRUE(Stands("a.txt"));
    }
    // With output to it disabled, the file is only one more file of the target.
    setup.ReportFile = Target("report.txt");
    // DisableOutputToFile is still 1 from the last case, so report.txt is not protected and goes
    // with the rest.
    ASSERT_EQ(DeleteUnattended(), kRunDone) << message;
    EXPECT_FALSE(Stands("report.txt"));
}

TEST_F(DeleteOperationTest, NothingToDeleteSaysWhereItLooked) {
    const struct {
        const char* name;
        const char* otherFile;
        // The expected message text: 88 when the target folder has no subfolder, 89 when it has
        // one.
        int textId;
    } cases[] = {
        {"target folder only", "b.doc", 88},
        {"with subfolders", "sub/b.doc", 89},
    };
    setup.FileExtension = "txt";
    setup.ReportFile = tree.Path("report.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree per case, so a subfolder from the first case cannot turn up in the second.
        TempTree fresh;
        setup.TargetFolder = fresh.MakeFolder("tgt/");
        fresh.WriteFile(std::string("tgt/") + c.otherFile, "x");
        host.interaction = ScriptedInteraction();
        // Only a .doc stands while the extension is txt, so nothing qualifies: one information
        // message, no confirmation and nothing deleted.
        EXPECT_EQ(DeleteAsked(), kRunNoMatchingFiles);
        ASSERT_EQ(host.Shown().size(), 1u);
        EXPECT_EQ(host.Shown()[0].text, GetText(c.textId));
        EXPECT_EQ(host.Shown()[0].title, GetText(90));
        EXPECT_EQ(host.Shown()[0].icon, MessageIcon::Information);
        EXPECT_EQ(fresh.ReadFile(std::string("tgt/") + c.otherFile), "x");
        EXPECT_EQ(host.confirmations, 0);

        // Unattended, the same code comes back and the message text is handed back instead of
        // shown.
        EXPECT_EQ(DeleteUnattended(), kRunNoMatchingFiles);
        EXPECT_EQ(message, GetText(c.textId));
    }
}

// Cancel on the overwrite question ends the run with no confirmation; No or Yes leads to one
// confirmation, which passes the overwrite choice and decides whether a.txt goes.
TEST_F(DeleteOperationTest, TheOverwriteQuestionAndTheConfirmationDecide) {
    const struct {
        const char* name;
        MessageAnswer overwrite;
        bool confirm;
        int confirmations;
        bool deleted;
    } cases[] = {
        {"Cancel", MessageAnswer::Cancel, true, 0, false},
        {"No, not confirmed", MessageAnswer::No, false, 1, false},
        {"No, confirmed", MessageAnswer::No, true, 1, true},
        {"Yes, confirmed", MessageAnswer::Yes, true, 1, true},
    };
    setup.FileExtension = "txt";
    setup.ReportFile = tree.Path("report.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Recreated each case, since a confirmed case deleted it.
        Target("a.txt", "data");
        host.interaction = ScriptedInteraction();
        host.interaction.QueueAnswer(c.overwrite);
        host.confirm = c.confirm;
        host.confirmations = 0;
        host.confirmedOverwrites.clear();
        // Counters are reset so each case counts only its own run.
        view.shows = 0;

        // Every case, a cancelled one included, returns kRunDone.
        EXPECT_EQ(DeleteAsked(), kRunDone);
        ASSERT_FALSE(host.Shown().empty());
        const Message& question = host.Shown()[0];
        EXPECT_EQ(question.text,
                  "Target files with extension 'txt' will be deleted\n"
                  "Do you wish to overwrite them before deletion?");
        EXPECT_EQ(question.title, "Delete/wipe target files");
        EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(question.defaultAnswer, MessageAnswer::Cancel);
        EXPECT_EQ(host.confirmations, c.confirmations);
        if (c.confirmations > 0) {
            EXPECT_EQ(host.confirmedOverwrites,
                      std::vector<bool>{c.overwrite == MessageAnswer::Yes});
        }
        EXPECT_EQ(Stands("a.txt"), !c.deleted);
        // The progress view is shown only when the deletion goes ahead.
        EXPECT_EQ(view.shows, c.deleted ? 1 : 0);
        if (c.deleted) {
            EXPECT_EQ(runner.overwriteBeforeDelete, c.overwrite == MessageAnswer::Yes);
        }
    }
}

TEST_F(DeleteOperationTest, ReportsToTheWindowAndTheReportFile) {
    setup.FileExtension = "txt";
    setup.ReportFile = tree.Path("report.txt");
    Target("top.txt");
    Target("sub/inner.txt");
    // Answers the overwrite question, so the caption below names overwriting.
    host.interaction.QueueAnswer(MessageAnswer::Yes);  // overwrite first

    ASSERT_EQ(DeleteAsked(), kRunDone);
    const std::string caption =
        "caption Overwrite and delete all files in the target folder (and subfolders) with "
        "extension 'txt'";
    EXPECT_NE(std::find(view.events.begin(), view.events.end(), caption), view.events.end());
    EXPECT_EQ(view.caption, target);
    EXPECT_EQ(view.LastButtons(), FinishedButtons());
    // The main controls are disabled for the run and enabled again after it.
    EXPECT_EQ(host.mainControlsEnabled, (std::vector<bool>{false, true}));
    // The progress goes by files deleted, and ends with the run.
    ASSERT_FALSE(view.progress.empty());
    EXPECT_GE(view.progress.front().filesPerSecond, 0);
    EXPECT_EQ(view.progressEnds, 1);
    const std::string file = tree.ReadFile("report.txt");
    // The subfolder's line comes before the target folder's, and the report uses CRLF line ends.
    const std::string expectedBody = "target folder = " + target +
                                     "\r\n"
                                     "    1 file  in {target folder}sub/  One file deleted.\r\n"
                                     "    1 file  in {target folder}  One file deleted.\r\n"
                                     "\r\n"
                                     "Number of files deleted: 2\r\n"
                                     "No file deletion errors.\r\n";
    // The report file opens with the date line and repeats one after the elapsed time, with the
    // body between blank lines.
    ASSERT_EQ(file.rfind("Current date/time: ", 0), 0u) << file;
    EXPECT_NE(file.find("\r\n\r\n" + expectedBody + "Elapsed time: 0 s\r\n\r\nCurrent date/time: "),
              std::string::npos)
        << file;
    // The window shows the same body as the report file.
    EXPECT_NE(Text().find(expectedBody), std::string::npos) << Text();
}

// Unattended refusals of the target folder show nothing, never show the view and delete nothing;
// the code and the message text carry the reason.
TEST_F(DeleteOperationTest, UnattendedRefusalsReturnTheirCodeAndMessage) {
    Target("a.txt");
    const struct {
        const char* name;
        std::string targetFolder;
        std::int16_t result;
        const char* message;
    } cases[] = {
        {"not named", "", kRunTargetNotSpecified, "Target folder not specified"},
        {"missing", tree.Path("nowhere/"), kRunTargetMissing, "Target folder does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup.TargetFolder = c.targetFolder;
        EXPECT_EQ(DeleteUnattended(), c.result);
        EXPECT_EQ(message, c.message);
    }
    EXPECT_TRUE(host.Shown().empty());
    EXPECT_EQ(view.shows, 0);
    EXPECT_TRUE(Stands("a.txt"));
}

}  // namespace
}  // namespace tarnwell::test
