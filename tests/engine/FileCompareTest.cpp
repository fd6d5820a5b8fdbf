/*
 * Checks the two file-comparison rules against a table of modification times and lengths: whether
 * a source and its backup differ, and whether the source is the older one. Each row is run twice,
 * once on paths that the functions read themselves and once on FileInfo records read beforehand,
 * and both runs must give the same answers. Separate tests cover unreadable files, times that have
 * no calendar form, a link against a regular file, and the length helper.
 */
#include <gtest/gtest.h>

#include "engine/FileCompare.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

// One row holds the two modification times in UTC seconds, the backup's length and the two
// expected answers.
struct ComparisonCase {
    const char* name;
    std::time_t source;
    std::time_t backup;
    std::size_t backupLength;  // the source is always 4 bytes
    bool differ;
    bool older;
};

// Lets gtest print a failing row by its name instead of as raw bytes.
void PrintTo(const ComparisonCase& c, std::ostream* out) {
    *out << c.name;
}

const std::time_t kBase = test::UtcTime(2026, 3, 15, 10, 20, 0);
constexpr std::time_t kMinute = 60;

// The rows expect equal files when the times are within one minute either way, and also at 30, 60,
// 90 and 480 minutes apart, but not at 2, 31 or 510. In the rows within one month, SourceIsOlder
// is true exactly when the backup is more than a minute newer, even where the files count as
// equal, as in the 30-minute row.
const ComparisonCase kComparisons[] = {
    {"same time", kBase, kBase, 4, false, false},
    {"seconds within one minute", kBase + 5, kBase + 55, 4, false, false},
    {"backup 1 minute newer", kBase, kBase + kMinute, 4, false, false},
    {"backup 1 minute older", kBase + kMinute, kBase, 4, false, false},
    {"backup 2 minutes newer", kBase, kBase + 2 * kMinute, 4, true, true},
    {"source 2 minutes newer", kBase + 2 * kMinute, kBase, 4, true, false},
    {"30 minutes", kBase, kBase + 30 * kMinute, 4, false, true},
    {"31 minutes", kBase, kBase + 31 * kMinute, 4, true, true},
    {"60 minutes", kBase + 60 * kMinute, kBase, 4, false, false},
    {"90 minutes", kBase, kBase + 90 * kMinute, 4, false, true},
    {"480 minutes", kBase, kBase + 480 * kMinute, 4, false, true},
    {"510 minutes", kBase, kBase + 510 * kMinute, 4, true, true},
    {"different length, same time", kBase, kBase, 5, true, false},
    {"different length, 60 minutes", kBase, kBase + 60 * kMinute, 3, true, true},
    // Across a month boundary only the 1-minute tolerance of equal texts helps.
    {"20 seconds across a month", test::UtcTime(2026, 3, 31, 23, 59, 50),
     test::UtcTime(2026, 4, 1, 0, 0, 10), 4, true, true},
    {"60 minutes across a month", test::UtcTime(2026, 3, 31, 23, 30, 0),
     test::UtcTime(2026, 4, 1, 0, 30, 0), 4, true, true},
    {"same minute, other month", test::UtcTime(2026, 4, 15, 10, 20, 0), kBase, 4, true, false},
};

class Comparison : public ::testing::TestWithParam<ComparisonCase> {
  protected:
    void SetUp() override {
        const ComparisonCase& c = GetParam();
        tree.WriteFile("source", "data");
        // The source holds "data", which is 4 bytes, so a backupLength of 4 leaves only the times
        // to decide.
        tree.WriteFile("backup", std::string(c.backupLength, 'b'));
        // The two files get different nanoseconds, so the "same time" row shows that only whole
        // seconds take part in the decision.
        tree.SetModified("source", c.source, 123456789);
        tree.SetModified("backup", c.backup, 987654321);
    }
    test::TempTree tree;
};

TEST_P(Comparison, DecidesLikeTheRules) {
    const ComparisonCase& c = GetParam();
    EXPECT_EQ(FilesDiffer(tree.Path("source"), tree.Path("backup")), c.differ);
    EXPECT_EQ(SourceIsOlder(tree.Path("source"), tree.Path("backup")), c.older);
    // The same decision from records a walk has already read.
    const FileInfo source = ReadFileInfo(tree.Path("source"));
    const FileInfo backup = ReadFileInfo(tree.Path("backup"));
    EXPECT_EQ(FilesDiffer(source, backup), c.differ);
    EXPECT_EQ(SourceIsOlder(source, backup), c.older);
}

// gtest allows only letters, digits and underscores in test names, so every other character
// becomes '_', turning "backup 1 minute newer" into "backup_1_minute_newer". The cast to unsigned
// char keeps isalnum from receiving a negative char.
INSTANTIATE_TEST_SUITE_P(Times, Comparison, ::testing::ValuesIn(kComparisons),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A missing file on either side makes the pair differ, so a copy is attempted, yet it never counts
// as older.
TEST(Comparison, AFileThatCannotBeReadIsCopiedButNeverOlder) {
    test::TempTree tree;
    tree.WriteFile("backup", "data");
    EXPECT_TRUE(FilesDiffer(tree.Path("missing"), tree.Path("backup")));
    EXPECT_FALSE(SourceIsOlder(tree.Path("missing"), tree.Path("backup")));
    EXPECT_TRUE(FilesDiffer(tree.Path("backup"), tree.Path("missing")));
    EXPECT_FALSE(SourceIsOlder(tree.Path("backup"), tree.Path("missing")));
}

TEST(Comparison, ATimeWithoutACalendarFormDiffersEvenFromItself) {
    FileInfo file;
    file.exists = true;
    file.kind = FileKind::Regular;
    file.length = 4;
    // Each outside value lies one second beyond its inside partner in the loop below, so the two
    // pairs bracket the range that must still compare equal to itself.
    for (const std::int64_t outside : {253402300800LL, -62135596801LL}) {  // 10000, 0 AD
        file.modifiedSeconds = outside;
        EXPECT_TRUE(FilesDiffer(file, file)) << outside;
        EXPECT_FALSE(SourceIsOlder(file, file)) << outside;
    }
    for (const std::int64_t inside : {253402300799LL, -62135596800LL}) {  // 9999, 1 AD
        file.modifiedSeconds = inside;
        EXPECT_FALSE(FilesDiffer(file, file)) << inside;
    }
}

// The link's text is also four bytes long and its time equals the file's, so only the kind of
// entry can make them differ.
TEST(Comparison, ALinkDiffersFromAFileOfTheSameLengthAndTime) {
    test::TempTree tree;
    tree.WriteFile("file", "abcd");
    tree.MakeSymlink("link", "abcd");
    tree.SetModified("file", kBase);
    tree.SetModified("link", kBase);
    EXPECT_TRUE(FilesDiffer(tree.Path("link"), tree.Path("file")));
}

// The link reports 4, the length of its own text "five", not the 5 bytes of the file it names; a
// missing entry and a folder both give kLengthUnreadable.
TEST(FileLengthOrMax, GivesTheLengthOrTheMarker) {
    test::TempTree tree;
    tree.WriteFile("five", "12345");
    tree.MakeSymlink("link", "five");
    tree.MakeFolder("folder");
    EXPECT_EQ(FileLengthOrMax(tree.Path("five")), 5);
    EXPECT_EQ(FileLengthOrMax(tree.Path("link")), 4);
    EXPECT_EQ(FileLengthOrMax(tree.Path("missing")), kLengthUnreadable);
    EXPECT_EQ(FileLengthOrMax(tree.Path("folder")), kLengthUnreadable);
}

}  // namespace
}  // namespace tarnwell
