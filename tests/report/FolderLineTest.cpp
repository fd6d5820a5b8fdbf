/*
 * Tests the folder lines of the report. FolderCountPart formats the file count, AbbreviatedFolder
 * shortens long source and target paths to placeholders, and DisplayNumFilesInFolder writes the
 * line to a recording view or keeps it as the report's pending line. DisplayFreeSpace and
 * FreeSpaceCaption are checked against a disk space source that returns a set number of bytes or
 * fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "report/FolderLine.h"
#include "report/Report.h"
#include "report/SizeFormat.h"
#include "setup/ProgramText.h"
#include "support/FakeDiskSpace.h"
#include "support/RecordingReportView.h"
#include "support/ScriptedInteraction.h"
#include "support/TempTree.h"
#include "util/DiskSpace.h"

namespace tarnwell {
namespace {

using test::FakeDiskSpace;
using test::RecordingReportView;
using test::ScriptedInteraction;

const std::string kSource20 = "/media/disk/data123/";  // 20 characters
// 21 characters, one past the length at which a source folder is left as it is.
const std::string kSource21 = "/media/disk/data1234/";

class FolderLineTest : public ::testing::Test {
  protected:
    RecordingReportView view;
    ScriptedInteraction interaction;
    FakeDiskSpace disk;
    Report report{view, interaction, disk};
};

TEST(FolderCountPartTest, CountFormsAlignTheFolderNames) {
    const struct {
        std::int32_t count;
        const char* expected;
    } cases[] = {
        {-1, "    ? files  in "}, {0, "    0 files in "},     {1, "    1 file  in "},
        {7, "    7 files in "},   {12345, "12345 files in "}, {123456, "23456 files in "},
    };
    // The count is right-aligned in five places and only its last five digits are shown, so 123456
    // becomes 23456. The singular gets an extra blank to keep "in" aligned, and -1 shows as "?".
    for (const auto& c : cases) EXPECT_EQ(FolderCountPart(c.count), c.expected) << c.count;
}

TEST(AbbreviatedFolderTest, SourceLongerThanTwentyCharactersWithSubfolders) {
    const struct {
        std::string source;
        bool hasSubfolders;
        std::string folder;
        std::string expected;
    } cases[] = {
        {kSource20, true, kSource20 + "sub/", kSource20 + "sub/"},
        {kSource21, true, kSource21 + "sub/", "{source folder}sub/"},
        {kSource21, false, kSource21 + "sub/", kSource21 + "sub/"},
        // Exact, case-sensitive replacement of every occurrence.
        {kSource21, true, "/MEDIA/disk/data1234/sub/", "/MEDIA/disk/data1234/sub/"},
        {kSource21, true, kSource21 + "x" + kSource21, "{source folder}x{source folder}"},
    };
    // Only a source longer than 20 characters is replaced, and only when it has subfolders.
    for (const auto& c : cases) {
        FolderLineContext context;
        context.sourceFolder = c.source;
        context.sourceHasSubfolders = c.hasSubfolders;
        EXPECT_EQ(AbbreviatedFolder(context, true, c.folder), c.expected) << c.folder;
    }
}

TEST(AbbreviatedFolderTest, TargetOfDeleteOnlyWhenItHoldsAFile) {
    int asked = 0;
    bool holdsFile = true;
    FolderLineContext context;
    context.sourceFolder = kSource21;
    context.sourceHasSubfolders = true;
    // Counts how often AbbreviatedFolder asks whether the target folder holds a file.
    context.targetFolderHoldsFile = [&] {
        ++asked;
        return holdsFile;
    };

    context.targetFolder = kSource20;
    EXPECT_EQ(AbbreviatedFolder(context, false, kSource20 + "a/"), kSource20 + "a/");
    EXPECT_EQ(asked, 0);  // a short target path needs no look at the folder

    context.targetFolder = kSource21;
    // A 21-character target is replaced by its placeholder only while it holds a file. This call
    // and the next are the two questions counted.
    EXPECT_EQ(AbbreviatedFolder(context, false, kSource21 + "a/"), "{target folder}a/");
    holdsFile = false;
    EXPECT_EQ(AbbreviatedFolder(context, false, kSource21 + "a/"), kSource21 + "a/");
    EXPECT_EQ(asked, 2);
}

TEST_F(FolderLineTest, ImmediateLineIsOutputPendingLineIsKept) {
    FolderLineContext context;
    context.sourceFolder = kSource21;
    context.sourceHasSubfolders = true;

    // The sixth argument adds a line end after the line. A true last argument writes the line out
    // at once.
    DisplayNumFilesInFolder(report, context, true, kSource21 + "a/", 7, true, false, true);
    DisplayNumFilesInFolder(report, context, true, kSource21 + "b/", 2, false, false, true);
    EXPECT_EQ(view.text, "    7 files in {source folder}a/\r\n    2 files in {source folder}b/");
    EXPECT_EQ(report.pendingFolderLine, "");

    // Without the last argument, the line, with no line end, is kept in pendingFolderLine and the
    // view is unchanged.
    DisplayNumFilesInFolder(report, context, true, kSource21 + "c/", 1, true, false);
    EXPECT_EQ(report.pendingFolderLine, "    1 file  in {source folder}c/");
    EXPECT_EQ(view.text, "    7 files in {source folder}a/\r\n    2 files in {source folder}b/");
}

TEST_F(FolderLineTest, ZeroFilesOnlyWhenAskedFor) {
    const FolderLineContext context;
    DisplayNumFilesInFolder(report, context, true, "/x/", 0, true, false, true);
    DisplayNumFilesInFolder(report, context, true, "/y/", 0, true, false);
    EXPECT_EQ(view.text, "");
    EXPECT_EQ(report.pendingFolderLine, "");

    // With the seventh argument true, a count of zero is shown, and -1 appears as "?".
    DisplayNumFilesInFolder(report, context, true, "/x/", 0, true, true, true);
    DisplayNumFilesInFolder(report, context, true, "/y/", -1, true, true, true);
    EXPECT_EQ(view.text, "    0 files in /x/\r\n    ? files  in /y/\r\n");
}

TEST_F(FolderLineTest, FreeSpaceCaptionNamesTheMountPoint) {
    test::TempTree tree;
    // 1536 bytes is 1.5 times 1024, shown with two decimals as 1.50 KB.
    disk.freeBytes = 1536;
    DisplayFreeSpace(view, tree.Root(), disk);
    // The caption joins program text 168, the mount point holding the folder and the size,
    // separated by blanks.
    const std::string start = GetText(168) + " " + MountPointOf(tree.Root()) + " ";
    EXPECT_EQ(view.labels[ProgressLabel::FreeSpace], start + "1.50 KB");
    // The free space is asked for the folder itself, not for its mount point.
    EXPECT_EQ(disk.queries.back(), tree.Root());

    disk.fail = true;
    // When the query fails, the caption stops after the mount point and its blank.
    EXPECT_EQ(FreeSpaceCaption(tree.Root(), disk), start);
}

}  // namespace
}  // namespace tarnwell
