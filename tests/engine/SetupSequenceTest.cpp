// Several setups run one after another write one report: the run's answer
// about an existing report file applies once, later setups add to it.

#include "EngineFixture.h"
#include "engine/SetupSequence.h"
#include "folders/FolderQueries.h"

namespace tarnwell::test {
namespace {

struct ReportCase {
    const char* name;
    ReportFileAnswer answer;
    bool reportExists;
    bool keepsEarlier;  // the earlier report is still at the start
    bool written;       // the two setups' lines are in the file
};

class SetupSequenceTest : public EngineTest, public ::testing::WithParamInterface<ReportCase> {};

const ReportCase kCases[] = {
    {"OverwriteReplacesTheEarlierReportOnce", ReportFileAnswer::Overwrite, true, false, true},
    {"AppendKeepsTheEarlierReport", ReportFileAnswer::Append, true, true, true},
    {"AppendBeginsAMissingReport", ReportFileAnswer::Append, false, false, true},
    {"DisabledWritesNothing", ReportFileAnswer::DisableOutput, true, true, false},
};

}  // namespace

TEST_P(SetupSequenceTest, TwoSetupsWriteOneReport) {
    const ReportCase& c = GetParam();
    const std::string earlier = "earlier\r\n";
    setup.ReportFile = tree.Path("report.txt");
    if (c.reportExists) tree.WriteFile("report.txt", earlier);
    runner.multipleBackupInProgress = true;
    runner.reportFileMode = static_cast<std::int16_t>(c.answer);

    Source("first.txt", "1");
    ChooseReportFileModeForSetup(runner, setup);
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone);
    ContinueReportAfterSetup(runner);
    Source("second.txt", "2");
    ChooseReportFileModeForSetup(runner, setup);
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles, true), kRunDone);

    EXPECT_TRUE(BackedUp("second.txt"));
    const std::string file = FileExists(setup.ReportFile) ? tree.ReadFile("report.txt") : "";
    EXPECT_EQ(file.rfind(earlier, 0) == 0, c.keepsEarlier) << file;
    EXPECT_EQ(file.find(source + "first.txt") != std::string::npos, c.written) << file;
    EXPECT_EQ(file.find(source + "second.txt") != std::string::npos, c.written) << file;
    if (!c.keepsEarlier && c.written) {
        EXPECT_EQ(file.rfind("Current date/time: ", 0), 0u) << "begun, not appended to";
    }
    EXPECT_EQ(host.existingReportFileQuestions, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetupSequenceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupFailuresMessageTest, OneOrSeveralFailures) {
    EXPECT_EQ(SetupFailuresMessage({}, "backup operation"), "");
    EXPECT_EQ(SetupFailuresMessage({{"a.tnw", "No files found"}}, "backup operation"),
              "The following setup file produced an error\n"
              "and that backup operation was not performed:\n\n"
              "a.tnw --- No files found\n");
    EXPECT_EQ(SetupFailuresMessage({{"a.tnw", "x"}, {"b.tnw", "y"}}, "operation"),
              "The following setup files produced an error\n"
              "and those operations were not performed:\n\n"
              "a.tnw --- x\n"
              "b.tnw --- y\n");
}

}  // namespace tarnwell::test
