// RunOperation's checks, in their order, and the report file protocol.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "EngineFixture.h"
#include "engine/OperationCommands.h"
#include "folders/FolderQueries.h"
#include "platform/FileFaults.h"
#include "setup/ProgramText.h"

namespace tarnwell::test {
namespace {

using RunOperationTest = EngineTest;

struct RefusalCase {
    const char* name;
    void (*arrange)(EngineTest& test);
    std::int16_t result;
    const char* message;  // "" = program text 406 and the reason of a read-only disk
};

class UnattendedRefusal : public EngineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UnattendedRefusal, ReturnsItsCodeAndMessageWithoutShowingAnything) {
    const RefusalCase& c = GetParam();
    c.arrange(*this);
    EXPECT_EQ(Run(OperationKind::BackupModifiedFiles, true), c.result);
    EXPECT_EQ(message,
              *c.message ? std::string(c.message) : GetText(406) + " (Read-only file system)");
    EXPECT_TRUE(host.Shown().empty());
    EXPECT_EQ(view.shows, 0);
    SetFileFault({});
}

INSTANTIATE_TEST_SUITE_P(
    Codes, UnattendedRefusal,
    ::testing::Values(
        RefusalCase{"NothingToDo",
                    [](EngineTest& t) {
                        t.setup.ExcludeFilesInSourceFolder = 1;
                        t.tree.WriteFile("src/a.txt", "a");
                    },
                    kRunNothingToDo, "Setup implies nothing to do"},
        RefusalCase{"EmptySource", [](EngineTest&) {}, kRunNoFiles, "No files found"},
        RefusalCase{"MissingSource",
                    [](EngineTest& t) { t.setup.SourceFolder = t.tree.Path("gone/"); }, kRunNoFiles,
                    "No files found"},
        RefusalCase{"NoMatchingFile",
                    [](EngineTest& t) {
                        t.setup.FileExtension = "doc";
                        t.tree.WriteFile("src/a.txt", "a");
                    },
                    kRunNoMatchingFiles, "No files found"},
        RefusalCase{"TargetNotNamed",
                    [](EngineTest& t) {
                        t.setup.TargetFolder.clear();
                        t.tree.WriteFile("src/a.txt", "a");
                    },
                    kRunTargetNotSpecified, "Target folder not specified"},
        RefusalCase{"TargetMissing",
                    [](EngineTest& t) {
                        t.setup.TargetFolder = t.tree.Path("nowhere/");
                        t.tree.WriteFile("src/a.txt", "a");
                    },
                    kRunTargetMissing, "Target folder does not exist"},
        RefusalCase{"TargetNotWritable",
                    [](EngineTest& t) {
                        t.tree.WriteFile("src/a.txt", "a");
                        SetFileFault([](FileCall call, const std::string& path) {
                            return call == FileCall::OpenFile &&
                                           path.find("klasdjfdskjfkjkwjkweoewiroew") !=
                                               std::string::npos
                                       ? EROFS
                                       : 0;
                        });
                    },
                    kRunTargetWriteProtected, ""},
        RefusalCase{"TargetFull",
                    [](EngineTest& t) {
                        t.tree.WriteFile("src/a.txt", "a");
                        SetFileFault([](FileCall call, const std::string& path) {
                            return call == FileCall::WriteData &&
                                           path.find(kWriteProbePrefix) != std::string::npos
                                       ? ENOSPC
                                       : 0;
                        });
                    },
                    kRunTargetWriteProtected,
                    "The target folder cannot be written to: a test file could not "
                    "be written. (No space left on device)"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(RunOperationTest, AttendedRefusalShowsItsMessageUnderTheOperationTitle) {
    tree.WriteFile("src/a.txt", "a");
    setup.FileExtension = "doc";
    EXPECT_EQ(Run(OperationKind::BackupAllFiles), kRunNoMatchingFiles);
    ASSERT_FALSE(host.Shown().empty());
    EXPECT_EQ(host.Shown().back().text, GetText(40));
    EXPECT_EQ(host.Shown().back().title, GetText(38));
    // The "Now checking for file existence ..." notice was shown and restored.
    EXPECT_EQ(host.checkingNotices, (std::vector<bool>{true, false}));
    EXPECT_EQ(view.shows, 0);
}

TEST_F(RunOperationTest, AttendedMissingTargetIsOfferedForCreation) {
    tree.WriteFile("src/a.txt", "a");
    setup.TargetFolder = tree.Path("new/deeper/");
    host.interaction.QueueAnswer(MessageAnswer::No);   // no report file
    host.interaction.QueueAnswer(MessageAnswer::Yes);  // create the target
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(tree.ReadFile("new/deeper/a.txt"), "a");
    EXPECT_TRUE(host.ShowedTitle("Create folder"));
}

TEST_F(RunOperationTest, AttendedMissingSourceOffersToClearIt) {
    setup.SourceFolder = tree.Path("gone/");
    host.interaction.QueueAnswer(MessageAnswer::No);   // no report file
    host.interaction.QueueAnswer(MessageAnswer::Yes);  // clear the source
    EXPECT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(setup.SourceFolder.empty());
    EXPECT_EQ(host.Shown().back().text, GetText(36) + "\n\n" + GetText(81));
    EXPECT_EQ(view.shows, 0);
}

TEST_F(RunOperationTest, ReportFileQuestionYesGoesOnWithTheFileNamedAndStopsWithoutOne) {
    struct Case {
        const char* chosen;  // "" = the chooser was cancelled
        std::int16_t result;
        bool backedUp;
    };
    for (const Case& c :
         {Case{"chosen.txt", kRunDone, true}, Case{"", kRunReportFileFirst, false}}) {
        SCOPED_TRACE(c.chosen);
        tree.WriteFile("src/a.txt", "a");
        std::remove(tree.Path("tgt/a.txt").c_str());
        std::int16_t result = 0;
        const Message question = WithReportFileChosen(
            *c.chosen ? tree.Path(c.chosen) : "",
            [this] { return Run(OperationKind::BackupModifiedFiles); }, result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(question.text, "Do you wish to list the files backed up in a report file?");
        EXPECT_EQ(question.title, "Report file?");
        EXPECT_EQ(question.defaultAnswer, MessageAnswer::No);
        EXPECT_EQ(setup.ReportFile, host.reportFileToChoose);
        EXPECT_EQ(setup.DisableOutputToFile, 0);
        EXPECT_EQ(BackedUp("a.txt"), c.backedUp);
        if (c.backedUp) {
            const std::string report = tree.ReadFile(c.chosen);
            EXPECT_NE(report.find("Current date/time: "), std::string::npos) << report;
            EXPECT_NE(report.find("Number of files copied: 1"), std::string::npos) << report;
        }
    }
}

TEST_F(RunOperationTest, NeitherListingNorUnattendedRunAsksAboutAReportFile) {
    tree.WriteFile("src/a.txt", "a");
    ASSERT_EQ(Run(OperationKind::ListFolders), kRunDone);
    runner.unattendedRun = true;
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_FALSE(host.ShowedTitle("Report file?"));
    EXPECT_EQ(host.confirmations, 0);
}

TEST_F(RunOperationTest, DeclinedConfirmationDoesNothing) {
    tree.WriteFile("src/a.txt", "a");
    host.confirm = false;
    EXPECT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(host.confirmations, 1);
    EXPECT_FALSE(BackedUp("a.txt"));
    EXPECT_EQ(view.shows, 0);
}

TEST_F(RunOperationTest, ExistingReportFileCanBeAppendedTo) {
    Source("a.txt", "a");
    setup.ReportFile = tree.WriteFile("report.txt", "earlier\r\n");
    host.reportFileAnswers = {ReportFileAnswer::Append};
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    const std::string file = tree.ReadFile("report.txt");
    const std::string heading = "Current date/time: ";
    ASSERT_EQ(file.rfind("earlier\r\n\r\n---", 0), 0u) << file;
    EXPECT_NE(file.find("\r\n\r\n" + heading), std::string::npos);
    EXPECT_NE(file.find(GetText(65) + source + "a.txt\r\n"), std::string::npos);
    // The closing line follows the summary.
    EXPECT_GT(file.rfind(heading), file.find("Number of files copied: 1"));
    // The window shows no hyphen row.
    EXPECT_EQ(Text().find("---"), std::string::npos);
    EXPECT_EQ(runner.reportFileMode, 2);
}

TEST_F(RunOperationTest, ExistingReportFileCanBeOverwrittenDisabledOrTheRunCancelled) {
    Source("a.txt", "a");
    setup.ReportFile = tree.WriteFile("report.txt", "earlier\r\n");
    host.reportFileAnswers = {ReportFileAnswer::Cancel, ReportFileAnswer::DisableOutput,
                              ReportFileAnswer::Overwrite};

    EXPECT_EQ(Run(OperationKind::BackupModifiedFiles), kRunReportFileCancelled);
    EXPECT_FALSE(BackedUp("a.txt"));

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(setup.DisableOutputToFile, 1);
    EXPECT_EQ(tree.ReadFile("report.txt"), "earlier\r\n");

    setup.DisableOutputToFile = 0;
    Source("b.txt", "b");
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    const std::string file = tree.ReadFile("report.txt");
    EXPECT_EQ(file.rfind("Current date/time: ", 0), 0u) << file;
    EXPECT_NE(file.find(source + "b.txt"), std::string::npos);
}

TEST_F(RunOperationTest, MultipleBackupKeepsItsReportFileMode) {
    Source("a.txt", "a");
    setup.ReportFile = tree.WriteFile("report.txt", "earlier\r\n");
    runner.multipleBackupInProgress = true;
    runner.reportFileMode = 2;
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone);
    EXPECT_EQ(host.existingReportFileQuestions, 0);
    EXPECT_EQ(tree.ReadFile("report.txt").rfind("earlier\r\n", 0), 0u);
    EXPECT_EQ(runner.reportFileMode, 2);
}

// However the setup was loaded, folders the window would refuse stop every
// operation before anything is written or deleted: a backup into a folder
// that holds the source would copy the source onto itself.
TEST_F(RunOperationTest, FoldersBreakingTheRulesStopEveryOperationFirst) {
    const std::string inside = source + ": " + GetText(25);
    const struct {
        const char* name;
        std::string source, target;
        OperationKind kind;
        std::string message;
    } cases[] = {
        {"target holds the source", source, tree.Root(), OperationKind::BackupAllFiles, inside},
        {"delete in it", source, tree.Root(), OperationKind::DeleteTargetFiles, inside},
        {"check in it", source, tree.Root(), OperationKind::CheckBackupState, inside},
        {"one folder twice", source, source, OperationKind::BackupModifiedFiles, GetText(24)},
        {"relative source", "src/", target, OperationKind::BackupAllFiles,
         "The source folder src/ is not a full path (one beginning with /)."},
        {"relative target", source, "tgt/", OperationKind::DeleteTargetFiles,
         "The target folder tgt/ is not a full path (one beginning with /)."},
        {"listing relative", "src/", "", OperationKind::ListFolders,
         "The source folder src/ is not a full path (one beginning with /)."},
    };
    Source("a.txt", "a");
    setup.ReportFile = tree.Path("report.txt");  // no question about one first
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup.SourceFolder = c.source;
        setup.TargetFolder = c.target;
        for (const bool unattended : {true, false}) {
            runner.kind = c.kind;
            const std::size_t shown = host.Shown().size();
            const std::int16_t result = c.kind == OperationKind::DeleteTargetFiles
                                            ? runner.RunDeleteOperation(unattended, message)
                                            : runner.RunOperation(unattended, message);
            EXPECT_EQ(result, kRunFolderRulesBroken);
            if (unattended) {
                EXPECT_EQ(message, c.message);
                EXPECT_EQ(host.Shown().size(), shown);
            } else {
                ASSERT_EQ(host.Shown().size(), shown + 1);
                std::string text = c.message;
                if (text == inside) text = source + "\n\n" + GetText(25);
                EXPECT_EQ(host.Shown().back().text, text);
            }
        }
        EXPECT_EQ(view.shows, 0);
        EXPECT_EQ(tree.ReadFile("src/a.txt"), "a");
        EXPECT_FALSE(BackedUp("a.txt"));
        EXPECT_FALSE(std::filesystem::exists(tree.Path("src/src")));
        EXPECT_FALSE(std::filesystem::exists(setup.ReportFile));
    }
}

TEST_F(RunOperationTest, UnopenableReportFileEndsTheOperationAsAFailure) {
    Source("a.txt", "a");
    setup.ReportFile = tree.Path("no/such/folder/report.txt");
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunReportFileUnopened);
    EXPECT_EQ(host.Shown().back().text,
              "Cannot open report file.\n\n" + setup.ReportFile + ": No such file or directory");
    EXPECT_EQ(host.Shown().back().title, "Backup operation");
    EXPECT_FALSE(BackedUp("a.txt"));

    // Unattended, the failure comes back with the file's path and nothing is shown.
    const std::size_t shown = host.Shown().size();
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunReportFileUnopened);
    EXPECT_EQ(message,
              "Cannot open report file " + setup.ReportFile + ": No such file or directory");
    EXPECT_EQ(host.Shown().size(), shown);
    EXPECT_FALSE(BackedUp("a.txt"));
}

TEST_F(RunOperationTest, CaptionLegendAndButtonsOfABackup) {
    setup.IncludedSubfolders = {"d"};
    Source("d/a.txt", "a");
    setup.ModifiedSinceIndex = 1;
    clock.Set(kFileTime);
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(view.caption, "Back up new and modified (" + GetText(356) + ")");
    EXPECT_TRUE(TextHas("\r\n" + GetText(45) + " = " + source + "\r\n")) << Text();
    ASSERT_FALSE(view.buttons.empty());
    EXPECT_TRUE(view.buttons.front().showPause);
    EXPECT_EQ(view.buttons.front().pauseCaption, GetText(44));
    EXPECT_EQ(view.LastButtons().cancelCaption, GetText(58));
    EXPECT_EQ(host.mainControlsEnabled, (std::vector<bool>{false, true}));
    EXPECT_TRUE(view.labels[ProgressLabel::SourceFolder].empty());
    EXPECT_EQ(view.labels[ProgressLabel::FreeSpace].rfind(GetText(168) + " ", 0), 0u);
    EXPECT_EQ(view.labels[ProgressLabel::BytesCopied].rfind("Copied: 1 bytes in 1 file", 0), 0u)
        << view.labels[ProgressLabel::BytesCopied];
}

TEST_F(RunOperationTest, BackupAllAsksForConfirmationOnlyWhenTheTargetHoldsSomething) {
    Source("a.txt", "a");
    EXPECT_TRUE(PrepareBackupAll(setup, host));
    EXPECT_TRUE(host.Shown().empty());

    tree.MakeFolder("tgt/sub/");
    EXPECT_FALSE(PrepareBackupAll(setup, host));  // default answer: No
    ASSERT_EQ(host.Shown().size(), 1u);
    EXPECT_EQ(host.Shown()[0].title, "Confirmation");
    EXPECT_EQ(host.Shown()[0].text,
              target +
                  " has files or folders.\nAre you sure you wish to backup ALL files (not just "
                  "modified files)?");

    EXPECT_EQ(StartOperation(runner, setup, host, OperationKind::BackupAllFiles), kRunDone);
    EXPECT_FALSE(BackedUp("a.txt"));
    host.interaction.QueueAnswer(MessageAnswer::Yes);
    EXPECT_EQ(StartOperation(runner, setup, host, OperationKind::BackupAllFiles), kRunDone);
    EXPECT_TRUE(BackedUp("a.txt"));
}

TEST_F(RunOperationTest, CommandsNeedTheirFoldersNamed) {
    setup.TargetFolder.clear();
    EXPECT_EQ(StartOperation(runner, setup, host, OperationKind::CheckBackupState), kRunDone);
    ASSERT_EQ(host.Shown().size(), 1u);
    EXPECT_EQ(host.Shown()[0].text, "The target disk or folder must first be specified.");
    EXPECT_EQ(host.Shown()[0].title, "Check backup state");

    setup.TargetFolder = target;
    EXPECT_EQ(StartOperation(runner, setup, host, OperationKind::CheckBackupState, true), kRunDone);
    EXPECT_EQ(host.Shown().back().text, GetText(32));
    EXPECT_EQ(view.shows, 0);
}

TEST_F(RunOperationTest, AReportFileStoppedByAFullDiskStaysOffAfterwards) {
    Source("a.txt", "a");
    setup.ReportFile = tree.Path("report.txt");
    disk.freeBytesOf = [this](const std::string& path) {
        return path.rfind(target, 0) == 0 ? 1e12 : 100.0;
    };
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(BackedUp("a.txt"));
    EXPECT_TRUE(report.DiskFullStopped());
    EXPECT_EQ(setup.DisableOutputToFile, 1);
}

TEST_F(RunOperationTest, AVirtualFileSystemIsNeverEntered) {
    setup.SourceFolder = "/";
    setup.IncludedSubfolders = {"proc", "sys"};
    setup.ExcludeFilesInSourceFolder = 1;
    EXPECT_EQ(Run(OperationKind::ListFolders, true), kRunNoMatchingFiles);
}

}  // namespace
}  // namespace tarnwell::test
