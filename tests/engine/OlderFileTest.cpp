// The warnings about a source file that is older or much smaller than its
// backup, in attended and unattended runs, and the "thumbs.db" question.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "setup/ProgramText.h"

namespace tarnwell::test {
namespace {

// Seconds in a day.
constexpr std::time_t kDay = 86400;
const std::string kOlderTitle = "Current file is older than backup file";
const std::string kSmallerTitle = "Current file is significantly smaller than backup file";

class OlderFile : public EngineTest {
  protected:
    // Turning on the older-file warning is what makes an older source raise a question.
    OlderFile() { setup.WarnIfEarlier = 1; }
    // A source file two days older than its (different) backup.
    void OlderSource(const std::string& relative) {
        // The contents "source" and "backup" (6 bytes each) let BackupOf show whether the source
        // was copied over the backup.
        Source(relative, "source", kFileTime);
        Backup(relative, "backup", kFileTime + 2 * kDay);
    }
};

struct AnswerCase {
    const char* name;
    OlderFileAnswer answer;
    bool firstCopied;
    bool secondAsked;  // about the second older file of the same folder
    bool cancelled;
};

// Two older files share one folder. Expected copies per answer: Copy copies the first and the
// second is asked and skipped (1). Skip copies neither (0). CopyAndDisable copies both with no
// second question (2). Cancel copies none and sets Cancelled. The extra Skip answers cover any
// further question.
class OlderFileAnswers : public OlderFile, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OlderFileAnswers, TheAnswerDecidesTheFileAndTheRestOfTheFolder) {
    const AnswerCase& c = GetParam();
    OlderSource("a1.txt");
    OlderSource("a2.txt");
    host.olderFileAnswers = {c.answer, OlderFileAnswer::Skip, OlderFileAnswer::Skip};

    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    ASSERT_FALSE(host.olderFileQuestions.empty());
    EXPECT_EQ(host.olderFileQuestions[0].first, kOlderTitle);
    EXPECT_NE(runner.olderFileAnswer, 0);
    EXPECT_EQ(runner.Record().Cancelled, c.cancelled);
    EXPECT_TRUE(runner.Record().OlderFound);
    // Which of the two came first depends on the folder's order.
    int copied = (BackupOf("a1.txt") == "source") + (BackupOf("a2.txt") == "source");
    EXPECT_EQ(copied, c.firstCopied ? (c.secondAsked ? 1 : 2) : 0);
    EXPECT_EQ(host.olderFileQuestions.size(), c.secondAsked ? 2u : 1u);
    // The existing-report-file answer is not where the decision is kept.
    EXPECT_EQ(runner.reportFileMode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OlderFileAnswers,
    ::testing::Values(AnswerCase{"Copy", OlderFileAnswer::Copy, true, true, false},
                      AnswerCase{"Skip", OlderFileAnswer::Skip, false, true, false},
                      AnswerCase{"CopyAndDisable", OlderFileAnswer::CopyAndDisable, true, false,
                                 false},
                      AnswerCase{"Cancel", OlderFileAnswer::Cancel, false, false, true}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// CopyAndDisable given for x/a also copies x/b without asking, but y/c is asked again. That makes
// 2 questions and 3 copies.
TEST_F(OlderFile, DisablingTheWarningLastsForOneFolderOnly) {
    setup.IncludedSubfolders = {"x", "y"};
    OlderSource("x/a.txt");
    OlderSource("x/b.txt");
    OlderSource("y/c.txt");
    host.olderFileAnswers = {OlderFileAnswer::CopyAndDisable, OlderFileAnswer::Copy};
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(host.olderFileQuestions.size(), 2u);
    EXPECT_EQ(runner.Record().FilesCopied, 3);
}

// The question names each file with its time and its 6-byte size. The showing flag is recorded
// true while the question is up and false afterwards.
TEST_F(OlderFile, TheQuestionShowsBothFiles) {
    OlderSource("a.txt");
    host.olderFileAnswers = {OlderFileAnswer::Skip};
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    ASSERT_EQ(host.olderFileQuestions.size(), 1u);
    EXPECT_EQ(host.olderFileQuestions[0].second,
              GetText(70) + " " + GetText(155) + ":\n" + source +
                  "a.txt (2023-11-14 22:13, 6 bytes)\n" + GetText(71) + ":\n" + target +
                  "a.txt (2023-11-16 22:13, 6 bytes)\n\nHow do you wish to proceed?");
    EXPECT_EQ(host.questionShowing, (std::vector<bool>{true, false}));
}

// Ten minutes newer on the same day raises no older-file question. The queued answers refuse a
// report file and accept skipping thumbs.db, yet this copy still goes ahead.
TEST_F(OlderFile, ABackupFromTheSameDayRaisesNoQuestionButThumbsDbStillAsks) {
    Source("Thumbs.db", "source", kFileTime);
    Backup("Thumbs.db", "backup", kFileTime + 600);    // ten minutes later, same day
    host.interaction.QueueAnswer(MessageAnswer::No);   // no report file
    host.interaction.QueueAnswer(MessageAnswer::Yes);  // skip thumbs.db from now on
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(host.olderFileQuestions.empty());
    EXPECT_TRUE(host.ShowedTitle("Skip thumbs.db files?"));
    EXPECT_EQ(BackupOf("Thumbs.db"), "source");
    EXPECT_TRUE(runner.Record().SkipThumbsDb);
}

// With no one to ask, the backup is kept, the file is counted as skipped, and the report carries
// one warning.
TEST_F(OlderFile, AnUnattendedRunKeepsTheBackupAndCountsAWarning) {
    runner.unattendedRun = true;
    OlderSource("a.txt");
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_TRUE(host.olderFileQuestions.empty());
    EXPECT_EQ(BackupOf("a.txt"), "backup");
    EXPECT_EQ(runner.Record().SkippedFiles, 1);
    EXPECT_TRUE(
        TextHas("a.txt (2023-11-16 22:13, 6 bytes)\r\n\r\nThis file has not been copied.\r\n"))
        << Text();
    EXPECT_TRUE(TextHas("This report contains one warning."));
}

// small.txt is 4 of 10 bytes (40%), so it is asked about and skipped. half.txt is exactly 5 of 10
// (50%), so it is not asked about and is copied. Both sources are newer, so only the size check
// applies.
TEST_F(OlderFile, ASignificantlySmallerSourceIsAskedAbout) {
    setup.WarnIfEarlier = 0;
    setup.WarnIfSmaller = 1;
    setup.PercentIndex = 4;  // 50%
    Source("small.txt", "1234", kFileTime + 600);
    Backup("small.txt", "1234567890", kFileTime);
    Source("half.txt", "12345", kFileTime + 600);
    Backup("half.txt", "1234567890", kFileTime);
    host.olderFileAnswers = {OlderFileAnswer::Skip};
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    ASSERT_EQ(host.olderFileQuestions.size(), 1u);
    EXPECT_EQ(host.olderFileQuestions[0].first, kSmallerTitle);
    EXPECT_EQ(host.olderFileQuestions[0].second,
              GetText(76) + " 50% " + GetText(77) + ":\n" + source + "small.txt (4 " +
                  GetText(152) + ")\n" + GetText(69) + ":\n" + target + "small.txt (10 " +
                  GetText(152) + ")\n\nHow do you wish to proceed?");
    EXPECT_EQ(BackupOf("small.txt"), "1234567890");
    EXPECT_EQ(BackupOf("half.txt"), "12345");
    EXPECT_TRUE(runner.Record().SmallerFound);
}

}  // namespace
}  // namespace tarnwell::test
