// What the report says when a copy of the walk fails: the program's
// sentences, then the side at fault and the system's reason; and what a copy
// that the target could not give all its metadata leaves in the run record.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "EngineFixture.h"
#include "platform/FileFaults.h"
#include "setup/ProgramText.h"

namespace tarnwell::test {
namespace {

// Tests that a failed copy leaves the old backup, one error and FailureLines in the text.
class CopyFailureReport : public EngineTest {
  protected:
    void TearDown() override { SetFileFault({}); }

    // The lines of a failed copy of f.txt.
    std::string FailureLines(int explanation, const std::string& sentence, bool targetNamed) const {
        // The expected block: an indented heading, the source path, the explanation text, the
        // sentence and, for a failure on the target side, the target path; each line ends in CRLF.
        return "      " + GetText(79) + "\r\n" + source + "f.txt\r\n  " + GetText(explanation) +
               "\r\n  " + sentence + (targetNamed ? "\r\n" + target + "f.txt" : "") + "\r\n";
    }
};

struct ReasonCase {
    const char* name;
    FileCall call;
    int error;
    int explanation;  // the program text that explains the failure
    const char* sentence;
    bool targetNamed;
};

// gtest then shows a case by its name rather than as raw bytes.
void PrintTo(const ReasonCase& c, std::ostream* out) {
    *out << c.name;
}

class CopyFailureSide : public CopyFailureReport,
                        public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(CopyFailureSide, NamesTheSideAndTheReason) {
    const ReasonCase& c = GetParam();
    Source("f.txt", "new contents");
    Backup("f.txt", "old");
    // "/f.txt": the target's write probe, whose random name may end in
    // "f.txt", must not fail with it.
    SetFileFault([&c](FileCall call, const std::string& path) {
        // CreateTemporary fails whatever its path, since the temporary's name is not known in
        // advance; the other calls fail only for paths containing "/f.txt".
        return call == c.call && (call == FileCall::CreateTemporary ||
                                  path.find("/f.txt") != std::string::npos)
                   ? c.error
                   : 0;
    });
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    EXPECT_EQ(runner.Record().FilesCopied, 0);
    EXPECT_EQ(BackupOf("f.txt"), "old");
    EXPECT_TRUE(TextHas(FailureLines(c.explanation, c.sentence, c.targetNamed))) << Text();
}

// Only failures on the source side leave the target path out of the lines.
INSTANTIATE_TEST_SUITE_P(
    Reasons, CopyFailureSide,
    ::testing::Values(ReasonCase{"SourceRefused", FileCall::OpenFile, EACCES, 347,
                                 "The source file could not be read: Permission denied.", false},
                      ReasonCase{"SourceFailing", FileCall::OpenFile, EIO, 172,
                                 "The source file could not be read: Input/output error.", false},
                      ReasonCase{"TargetFull", FileCall::CopyData, ENOSPC, 172,
                                 "The backup could not be written: No space left on device.", true},
                      ReasonCase{"TargetReadOnly", FileCall::CreateTemporary, EROFS, 172,
                                 "The backup could not be written: Read-only file system.", true},
                      ReasonCase{"TargetRefused", FileCall::CreateTemporary, EACCES, 172,
                                 "The backup could not be written: Permission denied.", true},
                      ReasonCase{"TargetCloseFailing", FileCall::CloseFile, EIO, 172,
                                 "The backup could not be written: Input/output error.", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyFailureReport, ASourceThatKeepsChangingIsAnErrorAndItsOldBackupStays) {
    Source("f.txt", std::string(3 << 20, 'x'));
    Backup("f.txt", "old");
    const std::string path = source + "f.txt";
    // Every CopyData call first appends one byte to the source, so the file is still changing
    // while it is copied.
    SetFileFault([&path](FileCall call, const std::string&) {
        if (call == FileCall::CopyData) {
            const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
            EXPECT_EQ(write(fd, "y", 1), 1);
            close(fd);
        }
        return 0;
    });
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().ErrorCount, 1);
    EXPECT_EQ(BackupOf("f.txt"), "old");
    EXPECT_TRUE(
        TextHas(FailureLines(172, "The source file changed while it was being copied.", false)))
        << Text();
}

// A mode the target cannot set does not fail the copy: both files are copied, no error is counted,
// and only ModeNotKept is set in the record.
TEST_F(CopyFailureReport, BitsTheTargetCannotStoreLeaveTheCopyAndAreRecorded) {
    Source("a.txt", "a");
    Source("b.txt", "b");
    SetFileFault(
        [](FileCall call, const std::string&) { return call == FileCall::SetMode ? ENOSYS : 0; });
    ASSERT_EQ(Run(OperationKind::BackupModifiedFiles), kRunDone);
    EXPECT_EQ(runner.Record().ErrorCount, 0) << Text();
    EXPECT_EQ(runner.Record().FilesCopied, 2);
    EXPECT_EQ(BackupOf("b.txt"), "b");
    EXPECT_TRUE(runner.Record().ModeNotKept);
    EXPECT_FALSE(runner.Record().OwnerNotKept);
}

}  // namespace
}  // namespace tarnwell::test
