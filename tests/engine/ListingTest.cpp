// Listing the files of the source folder: the slots and sizes of
// ListFilesWithSizes, and the report window's text, labels and buttons.

#include <algorithm>
#include <string>
#include <vector>

#include "SummariesTestFixture.h"
#include "engine/Listing.h"
#include "engine/RunRecord.h"
#include "report/ReportControls.h"
#include "setup/ProgramText.h"

namespace tarnwell::test {
namespace {

// The fixture loads its own numbered program texts so that the listing's caption, labels and
// buttons can be checked word for word, and it gives each test an empty source folder; the tree,
// report and view come from the base fixture.
class ListingTest : public SummariesTestFixture {
  protected:
    ListingTest() {
        // Each line is a text number, a tab and the text. The 999s of text 383 are not shown
        // literally: the tests below expect the counts in their place, for example "3 files (3 in
        // all)".
        tree.WriteFile("texts/tnw.dat",
                       "44\tPause\n"
                       "58\tClose\n"
                       "380\tFiles of the source folder\n"
                       "381\tFiles in\n"
                       "382\tOne file\n"
                       "383\t999 files (999 in all)\n"
                       "384\tTotal size:\n"
                       "385\tA backup ignores these files.\n");
        // If this load failed, every later caption and label would be compared against different
        // texts.
        EXPECT_TRUE(LoadProgramText(tree.Path("texts"), "tnw.dat").ok);
        source = tree.MakeFolder("source/");
    }

    std::string source;
    RunRecord record;
    ReportControls controls{report, record.Cancelled, record.SuppressDetails};
};

TEST_F(ListingTest, MissingFolderGivesMinusOne) {
    std::vector<std::string> entries(3);
    double total = 0;
    EXPECT_EQ(ListFilesWithSizes(tree.Path("nowhere/"), entries, total, "*.*", true, true),
              kListFolderUnreadable);
}

// Two files but only one slot: the call reports kListTooManyFiles and leaves both the slot and the
// running total (5) as they were.
TEST_F(ListingTest, MoreFilesThanSlotsFillsNothing) {
    tree.WriteFile("source/a.txt", "a");
    tree.WriteFile("source/b.txt", "bb");
    std::vector<std::string> entries(1);
    double total = 5;
    EXPECT_EQ(ListFilesWithSizes(source, entries, total, "*.*", true, true), kListTooManyFiles);
    EXPECT_EQ(entries, std::vector<std::string>{""});
    EXPECT_EQ(total, 5);
}

// With the flags false, true, names come out lower-cased with a byte size using thousands
// separators. The folder sub.txt matches the pattern but is skipped. The link counts with the
// length of its link text, so the total is 1234 + 11 + 3 = 1248.
TEST_F(ListingTest, FillsMatchingFilesWithSizesAndSkipsFolders) {
    tree.WriteFile("source/Big.TXT", std::string(1234, 'x'));
    tree.WriteFile("source/small.txt", "abc");
    tree.WriteFile("source/other.dat", "zz");
    tree.MakeFolder("source/sub.txt");
    tree.MakeSymlink("source/link.txt", "target-text");  // 11 bytes of link text
    std::vector<std::string> entries(5);
    double total = 0;
    // The result is the number of slots filled; the two unused slots are dropped before sorting,
    // since the folder's order is not fixed.
    ASSERT_EQ(ListFilesWithSizes(source, entries, total, "*.txt", false, true), 3);
    entries.resize(3);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"big.txt (1,234 bytes)", "link.txt (11 bytes)",
                                                 "small.txt (3 bytes)"}));
    EXPECT_EQ(total, 1234 + 11 + 3);
}

// Three matches and two slots: with these flags the call fills both and returns 2. Which two
// depends on folder order, so the total lies between 1 + 2 = 3 and 2 + 3 = 5.
TEST_F(ListingTest, StopsWhenTheSlotsRunOutAndKeepsCase) {
    tree.WriteFile("source/One.txt", "1");
    tree.WriteFile("source/Two.txt", "22");
    tree.WriteFile("source/Three.txt", "333");
    std::vector<std::string> entries(2);
    double total = 0;
    ASSERT_EQ(ListFilesWithSizes(source, entries, total, "*.txt", true, false), 2);
    for (const std::string& entry : entries) {
        EXPECT_TRUE(entry == "One.txt" || entry == "Two.txt" || entry == "Three.txt") << entry;
    }
    EXPECT_GE(total, 3);
    EXPECT_LE(total, 5);
}

// Names are sorted regardless of case (A, b, C), and files of subfolders are left out. The sum
// 1,048,580 bytes divided by 1,048,576 is about 1.0000038, shown as 1.00 MB. The label is text 383
// filled with the count passed in, and the buttons go from Pause (text 44) to finished with Close
// (text 58).
TEST_F(ListingTest, ListsSortedNamesWithSizesAndTheSum) {
    tree.WriteFile("source/b.txt", "abc");
    tree.WriteFile("source/A.txt", std::string(1048577, 'x'));
    tree.WriteFile("source/C.dat", "");
    tree.WriteFile("source/sub/inner.txt", "not listed");
    ListSourceFolderFiles(report, controls, record, source, 3, false);

    EXPECT_EQ(view.text, "Files in " + source +
                             "\r\n\r\n"
                             "A.txt (1,048,577 bytes)\r\n"
                             "b.txt (3 bytes)\r\n"
                             "C.dat (0 bytes)\r\n"
                             "\r\nTotal size: 1,048,580 bytes (1.00 MB)");
    EXPECT_EQ(report.Text(), view.text);
    EXPECT_EQ(view.caption, "Files of the source folder");
    EXPECT_EQ(view.labels[ProgressLabel::SourceFolder], source);
    EXPECT_EQ(view.labels[ProgressLabel::TargetFolder], "3 files (3 in all)");
    EXPECT_EQ(report.fullWaitSeconds, 15);
    ASSERT_EQ(view.buttons.size(), 2u);
    EXPECT_EQ(view.buttons.front(), RunningButtons("Pause"));
    EXPECT_EQ(view.buttons.back(), FinishedButtons());
    EXPECT_EQ(view.buttons.back().cancelCaption, "Close");
    EXPECT_GE(view.shows, 1);
}

// The label follows the count passed in, not the files found: two files with a count of 1234 still
// read "1,234 files (1,234 in all)". One file uses text 382.
TEST_F(ListingTest, LabelNamesTheCountWithSeparators) {
    struct Case {
        int files;
        std::int32_t fileCount;
        const char* label;
    };
    const Case cases[] = {{1, 1, "One file"}, {2, 1234, "1,234 files (1,234 in all)"}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.files; ++i) {
            tree.WriteFile("source/f" + std::to_string(i), "x");
        }
        ListSourceFolderFiles(report, controls, record, source, c.fileCount, false);
        EXPECT_EQ(view.labels[ProgressLabel::TargetFolder], c.label) << c.fileCount;
    }
}

// A count of 1 does not cap the listing: all three files present are listed and summed.
TEST_F(ListingTest, FilesAddedAfterCountingAreListedToo) {
    tree.WriteFile("source/a", "1");
    tree.WriteFile("source/b", "2");
    tree.WriteFile("source/c", "3");
    ListSourceFolderFiles(report, controls, record, source, 1, false);
    EXPECT_NE(
        view.text.find("a (1 bytes)\r\nb (1 bytes)\r\nc (1 bytes)\r\n\r\nTotal size: 3 bytes"),
        std::string::npos)
        << view.text;
}

// With the last argument true, text 385 follows the total after a blank line.
TEST_F(ListingTest, NoticeWhenFilesOfTheSourceFolderAreExcluded) {
    tree.WriteFile("source/a", "");
    ListSourceFolderFiles(report, controls, record, source, 1, true);
    EXPECT_TRUE(report.TextEndsWith("\r\nTotal size: 0 bytes\r\n\r\nA backup ignores these files."))
        << report.Text();
}

// The user pauses after the first name and cancels in the paused window.
TEST_F(ListingTest, CancelStopsAfterTheCurrentNameAndStillWritesTheSize) {
    tree.WriteFile("source/a", "1");
    tree.WriteFile("source/b", "22");
    tree.WriteFile("source/c", "333");
    bool pressed = false;
    // Pause is pressed once, as soon as the first name is in the report. Cancel is then pressed in
    // the paused window. The listing stops after "a", yet the total still covers all three files:
    // 1 + 2 + 3 = 6 bytes.
    view.onPumpEvents = [&] {
        if (!pressed && report.Text().find("a (") != std::string::npos) {
            pressed = true;
            controls.PressPause();
        }
    };
    view.onHoldForPause = [&] { EXPECT_FALSE(controls.PressCancelClose()); };
    ListSourceFolderFiles(report, controls, record, source, 3, false);
    EXPECT_TRUE(record.Cancelled);
    EXPECT_EQ(view.text, "Files in " + source + "\r\n\r\na (1 bytes)\r\n\r\nTotal size: 6 bytes");
    EXPECT_EQ(view.buttons.back(), FinishedButtons());
}

// A Cancelled flag already set before the call does not stop the listing; both files are listed.
TEST_F(ListingTest, CancelOfAnEarlierOperationDoesNotStopTheListing) {
    tree.WriteFile("source/a", "1");
    tree.WriteFile("source/b", "22");
    record.Cancelled = true;
    ListSourceFolderFiles(report, controls, record, source, 2, false);
    EXPECT_TRUE(report.TextEndsWith("a (1 bytes)\r\nb (2 bytes)\r\n\r\nTotal size: 3 bytes"))
        << report.Text();
}

// A count of zero leaves the view untouched and writes no text.
TEST_F(ListingTest, NothingToListShowsNothing) {
    ListSourceFolderFiles(report, controls, record, source, 0, false);
    EXPECT_TRUE(view.events.empty());
    EXPECT_TRUE(report.Text().empty());
}

}  // namespace
}  // namespace tarnwell::test
