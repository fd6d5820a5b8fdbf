/*
 * Tests ReadSubfolderRows, which turns each subfolder of a source folder into a row with a
 * caption, a byte size, a lower-bound flag, and empty, tickable and ticked flags, and also reports
 * an error text and a cancelled flag. Rows are sorted by caption, and the included-names text
 * marks rows as ticked. The same row type feeds IsTargetRow, SelectionSummaryText, TickAllRows and
 * SelectedNamesText, which are tested on hand-made rows. FileFaultScope either watches file calls
 * or makes them fail, and RunUnprivileged makes permission bits apply.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <sstream>

#include "folders/SubfolderRows.h"
#include "report/NumberFormat.h"
#include "support/FileFaultScope.h"
#include "support/ScopedEnvironment.h"
#include "support/TempTree.h"
#include "support/Unprivileged.h"

namespace tarnwell {
namespace {

using test::TempTree;

// Writes `count` one-byte files into the folder.
void WriteFiles(TempTree& tree, const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) tree.WriteFile(folder + "/f" + std::to_string(i), "x");
}

SubfolderReading ReadAll(const std::string& folder, const std::string& included = {}) {
    // There is no previously included text and no progress callback.
    return ReadSubfolderRows(folder, included, {});
}

class SubfolderRows : public ::testing::Test {
  protected:
    // Setting the symbols before each test makes captions come out as "1.50 KB" and "1,001".
    SubfolderRows() { SetNumberSymbols({".", ","}); }

    TempTree tree;
};

TEST_F(SubfolderRows, DescribesEachSubfolderAndSortsByCaption) {
    tree.WriteFile("src/docs/a.txt", std::string(1000, 'a'));
    tree.WriteFile("src/docs/b.txt", std::string(24, 'b'));
    tree.WriteFile("src/docs/inner/c.txt", std::string(512, 'c'));
    tree.WriteFile("src/Alpha/one.bin", std::string(1536, 'x'));
    tree.MakeFolder("src/empty");
    tree.MakeFolder("src/nest/x");
    tree.MakeFolder("src/nest/y");
    // The 1,001 files lie directly in the subfolder and are all counted, which gives "1,001
    // bytes".
    WriteFiles(tree, "src/many", 1001);  // no subfolders: every file counts
    // The 250 bytes lie one level further down, and the row reports only "over 200 bytes" with
    // sizeIsLowerBound set, so counting below the first level can stop early.
    WriteFiles(tree, "src/big/inner", 250);
    tree.WriteFile("src/file-beside.txt", "not a subfolder");
    // Neither the plain file nor the link gives a row.
    tree.MakeSymlink("src/link-to-docs", "docs");

    // docs sums to 1000+24+512 = 1536 bytes including its inner folder, which shows as 1536/1024 =
    // "1.50 KB".
    const SubfolderReading reading = ReadAll(tree.Path("src"));
    ASSERT_EQ(reading.error, "");
    const struct {
        const char* caption;
        double size;
        bool lowerBound;
        bool empty;
        bool tickable;
    } expected[] = {
        {"Alpha {1 file and no subfolders, 1.50 KB}", 1536, false, false, true},
        {"big {no files and 1 subfolder, over 200 bytes}", 200, true, false, true},
        {"docs {2 files and 1 subfolder, 1.50 KB}", 1536, false, false, true},
        {"empty {no files and no subfolders}", 0, false, true, false},
        {"many {1,001 files and no subfolders, 1,001 bytes}", 1001, false, false, true},
        {"nest {no files and 2 subfolders, 0 bytes}", 0, false, false, true},
    };
    ASSERT_EQ(reading.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < reading.rows.size(); ++i) {
        const SubfolderRow& row = reading.rows[i];
        EXPECT_EQ(row.caption, expected[i].caption);
        EXPECT_EQ(row.name, row.caption.substr(0, row.caption.find(" {")));
        EXPECT_EQ(row.size, expected[i].size) << row.caption;
        EXPECT_EQ(row.sizeIsLowerBound, expected[i].lowerBound) << row.caption;
        EXPECT_EQ(row.empty, expected[i].empty) << row.caption;
        EXPECT_EQ(row.tickable, expected[i].tickable) << row.caption;
        // With no included text, no row starts ticked.
        EXPECT_FALSE(row.ticked) << row.caption;
    }
}

TEST_F(SubfolderRows, TicksPreviouslyIncludedNamesIgnoringCase) {
    tree.WriteFile("src/Docs/a.txt", "a");
    tree.WriteFile("src/music/b.mp3", "b");
    tree.WriteFile("src/photos/c.jpg", "c");
    tree.MakeFolder("src/empty");
    // Names are taken as the lines hold them; an empty folder is never ticked.
    const SubfolderReading reading =
        ReadAll(tree.Path("src/"), "dOCS\r\nPHOTOS\r\nempty\r\n music\r\nmissing");
    std::string ticked;
    for (const SubfolderRow& row : reading.rows)
        if (row.ticked) ticked += row.name + ";";
    // Ticked names come out in row order. "dOCS" matches Docs ignoring case, and "missing" names
    // no row, so it is skipped.
    EXPECT_EQ(ticked, "Docs;photos;");
}

TEST_F(SubfolderRows, LeavesOutTheUsersTrash) {
    tree.WriteFile("data/Trash/files/old.txt", "old");
    tree.WriteFile("data/keep/new.txt", "new");
    // With XDG_DATA_HOME pointing at the source folder, its Trash subfolder is left out, so only
    // keep remains.
    const test::ScopedEnvironment dataHome("XDG_DATA_HOME", tree.Path("data"));
    const SubfolderReading reading = ReadAll(tree.Path("data"));
    ASSERT_EQ(reading.rows.size(), 1u);
    EXPECT_EQ(reading.rows[0].name, "keep");
}

TEST_F(SubfolderRows, KeepsNamesByteForByte) {
    const std::string latin1 = "caf\xE9";  // not valid UTF-8
    tree.WriteFile("src/" + latin1 + "/menu.txt", "menu");
    tree.WriteFile("src/two\nlines/a.txt", "a");
    const SubfolderReading reading = ReadAll(tree.Path("src"), latin1 + "\r\ntwo\nlines");
    ASSERT_EQ(reading.rows.size(), 2u);
    EXPECT_EQ(reading.rows[0].name, latin1);
    EXPECT_EQ(reading.rows[0].caption, latin1 + " {1 file and no subfolders, 4 bytes}");
    EXPECT_TRUE(reading.rows[0].ticked);
    // Each ticked name comes back byte for byte, followed by CRLF.
    EXPECT_EQ(SelectedNamesText(reading.rows), latin1 + "\r\n");
    // A name with a line break could not be handed back as one line.
    EXPECT_EQ(reading.rows[1].name, "two\nlines");
    EXPECT_FALSE(reading.rows[1].tickable);
    EXPECT_FALSE(reading.rows[1].ticked);
}

TEST_F(SubfolderRows, ReportsProgressAfterEachSubfolderAndStopsWhenAsked) {
    for (const char* name : {"a", "b", "c", "d"})
        tree.WriteFile(std::string("src/") + name + "/f", "1");
    std::vector<int> seen;
    // The callback gets the number of subfolders read so far, and its result says whether to go
    // on.
    SubfolderReading reading = ReadSubfolderRows(tree.Path("src"), {}, [&](int read) {
        seen.push_back(read);
        return true;
    });
    // It is called once after each of the four subfolders.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(reading.cancelled);

    // Stopped after the second subfolder: no further subfolder is opened.
    std::set<std::string> opened;
    // Returning 0 injects no fault; the scope only records each folder that is opened.
    const test::FileFaultScope opens([&](FileCall call, const std::string& path) {
        if (call == FileCall::OpenFolder) opened.insert(path);
        return 0;
    });
    seen.clear();
    reading = ReadSubfolderRows(tree.Path("src"), {}, [&](int read) {
        seen.push_back(read);
        // The callback returns false once two subfolders have been read, and a cancelled reading
        // hands back no rows.
        return read < 2;
    });
    EXPECT_TRUE(reading.cancelled);
    EXPECT_TRUE(reading.rows.empty());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The source folder itself is opened too. Once it is removed, the two subfolders read before
    // stopping remain.
    opened.erase(tree.Path("src/"));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(SubfolderRows, AnUnreadableSourceGivesTheFailuresText) {
    const SubfolderReading missing = ReadAll(tree.Path("gone"));
    // A missing source gives the system's error text and no rows.
    EXPECT_EQ(missing.error, "No such file or directory");
    EXPECT_TRUE(missing.rows.empty());

    tree.MakeFolder("src/sub");
    // Every ReadFolder call fails with EIO, which turns into its text in the error field.
    const test::FileFaultScope fault(test::FailCall(FileCall::ReadFolder, EIO));
    EXPECT_EQ(ReadAll(tree.Path("src")).error, "Input/output error");
}

TEST_F(SubfolderRows, ASubfolderThatRefusesAccessCannotBeTicked) {
    tree.WriteFile("src/open/a.txt", "a");
    tree.WriteFile("src/locked/b.txt", "b");
    tree.WriteFile("src/broken/c.txt", "c");
    // The root, src and the two readable subfolders are opened to the unprivileged user, while
    // mode 0700 keeps locked closed to it.
    for (const char* folder : {"", "src", "src/open", "src/broken"})
        test::OpenToOthers(tree.Path(folder));
    ASSERT_EQ(chmod(tree.Path("src/locked").c_str(), 0700), 0);

    // Only a refusal makes a row untickable; another failure is just shown.
    const test::FileFaultScope fault([](FileCall call, const std::string& path) {
        // Only the opening of broken fails, with EIO; the path passed ends in a slash.
        return call == FileCall::OpenFolder && path.ends_with("/broken/") ? EIO : 0;
    });
    const std::string result = test::RunUnprivileged([&] {
        std::ostringstream text;
        for (const SubfolderRow& row :
             ReadSubfolderRows(tree.Path("src"), "locked\r\nopen\r\nbroken", {}).rows)
            text << row.caption << " " << row.tickable << row.ticked << row.empty << "\n";
        return text.str();
    });
    // locked is refused, so it is neither tickable nor ticked. broken stays tickable but is not
    // ticked although it is named. Both show their error text in place of the counts and are
    // flagged empty.
    EXPECT_EQ(result,
              "broken {Input/output error} 101\n"
              "locked {Permission denied} 001\n"
              "open {1 file and no subfolders, 1 bytes} 110\n");
}

// A row is the target when its folder plus its name equals the target, ignoring case and a
// trailing slash. A deeper path, another parent or an empty target is not.
TEST(SubfolderRowRules, TheTargetFolderIsRecognisedIgnoringCase) {
    SubfolderRow row;
    row.name = "Backup";
    const struct {
        const char* folder;
        const char* target;
        bool isTarget;
    } cases[] = {
        {"/data/", "/data/Backup/", true},
        {"/data", "/DATA/backup", true},
        {"/data/", "/data/Backup/inner/", false},
        {"/data/", "/other/Backup/", false},
        {"/data/", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTargetRow(c.folder, row, c.target), c.isTarget) << c.folder << " " << c.target;
}

// Rows as a reading leaves them: sizes, and which may be ticked.
std::vector<SubfolderRow> Rows(int count) {
    // Each row is "s<i>" of 1024 bytes, and every other field keeps its default.
    std::vector<SubfolderRow> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[i].name = "s" + std::to_string(i);
        rows[i].size = 1024;
    }
    return rows;
}

// Four ticked rows of 1024 bytes total 4.00 KB. "All 1500" has no grouping while "1,234 selected
// (of 1,500)" has it.
TEST(SubfolderSelection, SummarisesTheTickedRows) {
    SetNumberSymbols({".", ","});
    const struct {
        int rows;
        int ticked;
        bool over;
        bool withTotal;
        const char* expected;
    } cases[] = {
        {3, 0, false, true, "No subfolders selected."},
        {3, 1, false, true, "One subfolder selected.\nA total of 1.00 KB."},
        {1, 1, false, false, "One subfolder selected."},
        {3, 3, false, false, "All 3 subfolders selected."},
        {1500, 1500, false, false, "All 1500 subfolders selected."},
        {6, 4, false, true, "4 selected (of 6).\nA total of 4.00 KB."},
        {1500, 1234, false, false, "1,234 selected (of 1,500)."},
        {3, 2, true, true, "2 selected (of 3).\nA total of over 2.00 KB."},
    };
    for (const auto& c : cases) {
        std::vector<SubfolderRow> rows = Rows(c.rows);
        for (int i = 0; i < c.ticked; ++i) rows[i].ticked = true;
        // The first row is ticked whenever any row is, so its lower-bound flag turns the total
        // into "over 2.00 KB".
        rows.front().sizeIsLowerBound = c.over;
        EXPECT_EQ(SelectionSummaryText(rows, c.withTotal), c.expected) << c.expected;
    }
}

TEST(SubfolderSelection, TickingAllLeavesUntickableRowsAndHandsBackNamesInRowOrder) {
    std::vector<SubfolderRow> rows = Rows(4);
    rows[1].tickable = false;
    // Ticking all skips untickable row 1, so only three names come back, in row order.
    TickAllRows(rows, true);
    EXPECT_EQ(SelectedNamesText(rows), "s0\r\ns2\r\ns3\r\n");
    EXPECT_EQ(SelectionSummaryText(rows, false), "3 selected (of 4).");
    TickAllRows(rows, false);
    EXPECT_EQ(SelectedNamesText(rows), "");
}

}  // namespace
}  // namespace tarnwell
