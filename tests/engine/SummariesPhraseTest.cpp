// The phrases after each folder's count line: the wording picked by the
// counts, whether the phrase ends the line, and the four blanks that indent
// some phrases in the window only.

#include <ostream>
#include <string>

#include "SummariesTestFixture.h"
#include "engine/Summaries.h"

namespace tarnwell::test {
namespace {

// Selects which of the three phrase functions a case calls.
enum class Phrase { Copied, NewAndModified, Deleted };

// done counts copies for Copied and deletions for Deleted; NewAndModified does not pass it on.
struct PhraseCase {
    const char* name;
    Phrase phrase;
    OperationKind kind;  // for Copied only
    std::int16_t files;
    std::int16_t fresh;     // new files (Copied, NewAndModified)
    std::int16_t modified;  // modified files (Copied, NewAndModified)
    std::int16_t done;      // files copied or deleted
    const char* expected;   // what reaches the report file
    bool indented;          // four blanks in the window after a completed line
};

void PrintTo(const PhraseCase& c, std::ostream* out) {
    *out << c.name;
}

// Worked choices for kAll: when done equals files, 1, 2 or 3 files give "Copied", "Both copied" or
// "All copied"; when done is smaller, 0, 1 or n give "None copied", "Only one file copied" or
// "Only n files copied", and these are not indented.
constexpr auto kAll = OperationKind::BackupAllFiles;
// Under kModified the phrase first says which files are new or modified; a lone file gets a bare
// "Copied." with no leading blanks, and with fresh and modified both zero nothing is written.
constexpr auto kModified = OperationKind::BackupModifiedFiles;
// The kNone case under Copied shows that a kind other than the two backups still gets the
// new-and-modified wording.
constexpr auto kNone = OperationKind::None;

// In the table, a partial copy of new or modified files, such as 2 of 3, ends without CR LF, and
// NewThreeNoneCopied stops after the first sentence; a check of one lone file, or of no files to
// back up, writes nothing; none of the deletion phrases is indented.
const PhraseCase kPhraseCases[] = {
    // Backup of all files.
    {"AllOneCopied", Phrase::Copied, kAll, 1, 0, 0, 1, "  Copied.\r\n", true},
    {"AllBothCopied", Phrase::Copied, kAll, 2, 0, 0, 2, "  Both copied.\r\n", true},
    {"AllThreeCopied", Phrase::Copied, kAll, 3, 0, 0, 3, "  All copied.\r\n", true},
    {"AllNoneCopied", Phrase::Copied, kAll, 3, 0, 0, 0, "  None copied.\r\n", false},
    {"AllOnlyOne", Phrase::Copied, kAll, 3, 0, 0, 1, "  Only one file copied.\r\n", false},
    {"AllOnlyTwo", Phrase::Copied, kAll, 3, 0, 0, 2, "  Only 2 files copied.\r\n", false},
    {"AllOnlyManyPlain", Phrase::Copied, kAll, 3000, 0, 0, 1500, "  Only 1500 files copied.\r\n",
     false},
    // Backup of new and modified files.
    {"NewBothCopied", Phrase::Copied, kModified, 2, 2, 0, 2,
     "  Neither previously backed up.  Both copied.\r\n", true},
    {"NewThreeCopied", Phrase::Copied, kModified, 3, 3, 0, 3,
     "  None previously backed up.  All Copied.\r\n", true},
    {"NewThreeTwoCopied", Phrase::Copied, kModified, 3, 3, 0, 2,
     "  None previously backed up.  2 files copied.", true},
    {"NewThreeOneCopied", Phrase::Copied, kModified, 3, 3, 0, 1,
     "  None previously backed up.  One file copied.\r\n", true},
    {"NewThreeNoneCopied", Phrase::Copied, kModified, 3, 3, 0, 0, "  None previously backed up.  ",
     true},
    {"SingleNewCopied", Phrase::Copied, kModified, 1, 1, 0, 1, "Copied.\r\n", true},
    {"AllModifiedCopied", Phrase::Copied, kModified, 2, 0, 2, 2,
     "  All are modified.  Both copied.\r\n", true},
    {"SingleModifiedCopied", Phrase::Copied, kModified, 1, 0, 1, 1, "Copied.\r\n", true},
    {"MixedBothCopied", Phrase::Copied, kModified, 5, 1, 1, 2,
     "  1 modified file and 1 file not previously backed up.  Both copied.\r\n", true},
    {"MixedPlurals", Phrase::Copied, kModified, 9, 3, 2, 5,
     "  2 modified files and 3 files not previously backed up.  All Copied.\r\n", true},
    {"MixedNoneModified", Phrase::Copied, kModified, 5, 1, 0, 1,
     "  0 modified files and 1 file not previously backed up.  Copied.\r\n", true},
    {"MixedFourOfSixCopied", Phrase::Copied, kModified, 9, 3, 3, 4,
     "  3 modified files and 3 files not previously backed up.  4 files copied.", true},
    {"NothingToCopy", Phrase::Copied, kModified, 4, 0, 0, 0, "", false},
    {"OtherKindsUseNewAndModifiedWording", Phrase::Copied, kNone, 2, 2, 0, 2,
     "  Neither previously backed up.  Both copied.\r\n", true},
    // Check of the backup state.
    {"CheckNeither", Phrase::NewAndModified, kNone, 2, 2, 0, 0, "  Neither are backed up.\r\n",
     true},
    {"CheckNone", Phrase::NewAndModified, kNone, 3, 3, 0, 0, "  None are backed up.\r\n", true},
    {"CheckSingleNew", Phrase::NewAndModified, kNone, 1, 1, 0, 0, "", false},
    {"CheckBothModified", Phrase::NewAndModified, kNone, 2, 0, 2, 0, "  Both are modified.\r\n",
     true},
    {"CheckAllModified", Phrase::NewAndModified, kNone, 4, 0, 4, 0, "  All are modified.\r\n",
     true},
    {"CheckSingleModified", Phrase::NewAndModified, kNone, 1, 0, 1, 0, "", false},
    {"CheckMixed", Phrase::NewAndModified, kNone, 5, 1, 2, 0,
     "  2 modified files and 1 file not backed up.  \r\n", true},
    {"CheckUpToDate", Phrase::NewAndModified, kNone, 5, 0, 0, 0, "", false},
    // Deletion.
    {"DeletedTheOne", Phrase::Deleted, kNone, 1, 0, 0, 1, "  One file deleted.\r\n", false},
    {"DeletedBoth", Phrase::Deleted, kNone, 2, 0, 0, 2, "  Both deleted.\r\n", false},
    {"DeletedAll", Phrase::Deleted, kNone, 7, 0, 0, 7, "  All deleted.\r\n", false},
    {"NotDeleted", Phrase::Deleted, kNone, 1, 0, 0, 0, "  Not deleted.\r\n", false},
    {"NeitherDeleted", Phrase::Deleted, kNone, 2, 0, 0, 0, "  Neither deleted.\r\n", false},
    {"NoneDeleted", Phrase::Deleted, kNone, 3, 0, 0, 0, "  None deleted.\r\n", false},
    {"OneOfSeveralDeleted", Phrase::Deleted, kNone, 3, 0, 0, 1, "  One file deleted.\r\n", false},
    {"SomeDeletedPlain", Phrase::Deleted, kNone, 2000, 0, 0, 1999, "  1999 files deleted.\r\n",
     false},
};

// Sends one table row to its phrase function, writing into the fixture's report.
class SummariesPhraseTest : public SummariesTestFixture,
                            public ::testing::WithParamInterface<PhraseCase> {
  protected:
    void WritePhrase() {
        const PhraseCase& c = GetParam();
        switch (c.phrase) {
            case Phrase::Copied:
                // The kind chooses between the plain copied wording and the wording that names new
                // and modified files.
                DisplayFilesCopied(report, c.kind, c.files, c.fresh, c.modified, c.done);
                break;
            case Phrase::NewAndModified:
                // No done count is passed here, because a check only says which files need backing
                // up.
                DisplayNewAndModifiedFiles(report, c.files, c.fresh, c.modified);
                break;
            case Phrase::Deleted:
                DisplayFilesDeleted(report, c.files, c.done);
                break;
        }
    }
};

// After a folder line that is still open the phrase continues it, in the
// window and in the file alike.
TEST_P(SummariesPhraseTest, ContinuesAnOpenLine) {
    // Opened first so the file receives the same bytes as the window.
    OpenReportFile();
    // The folder line has no line end, so the phrase must go on the same line.
    const std::string line = "    5 files in /source/";
    report.Output(line, false);
    WritePhrase();
    // When the line is open, no blanks are added anywhere, so the report, the window and the file
    // all hold the line plus the phrase.
    const std::string expected = line + GetParam().expected;
    EXPECT_EQ(report.Text(), expected);
    EXPECT_EQ(view.text, expected);
    EXPECT_EQ(ReportFileText(), expected);
}

// After a completed line an indented phrase gets four blanks in the window;
// the report file never sees them.
TEST_P(SummariesPhraseTest, IndentsInTheWindowOnly) {
    OpenReportFile();
    // This line ends with CR LF, so the phrase starts on a fresh line.
    const std::string line = "      New: /source/a.txt\r\n";
    report.Output(line, false);
    WritePhrase();
    const PhraseCase& c = GetParam();
    // For example, AllOneCopied gives the line, then four blanks, then "  Copied.\r\n" in the
    // report's text; a case that is not indented gets the phrase alone.
    EXPECT_EQ(report.Text(), line + (c.indented ? "    " : "") + c.expected);
    // The window shows exactly the report's text, blanks included.
    EXPECT_EQ(view.text, report.Text());
    // The file receives the phrase straight after the line, without the four blanks.
    EXPECT_EQ(ReportFileText(), line + c.expected);
}

INSTANTIATE_TEST_SUITE_P(Phrases, SummariesPhraseTest, ::testing::ValuesIn(kPhraseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwell::test
