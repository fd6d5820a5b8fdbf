/*
 * Tests the program-text catalogue: how load result codes become messages, how the catalogue path
 * is formed, what a load does on success and on each failure, and how GetText treats special
 * entries. Catalogue files are written to a temporary tree as lines of number, tab and text. The
 * catalogue is shared by the whole test executable, so the fixture reloads the shipped one after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "setup/ProgramText.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using test::TempTree;

// The texts are program-wide: put the real catalogue back after each test so
// that other tests of this executable see it.
class ProgramTextTest : public ::testing::Test {
  protected:
    void TearDown() override { LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat"); }

    TempTree tree;
};

TEST(ProgramTextLoadMessage, EveryKindOfResult) {
    struct Case {
        int code;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, "No program text was read."},
        {-1, "Cannot open file containing program text.\n/opt/app/tnw.dat"},
        {-2, "Particular memory allocation error."},
        {-3, "Too much program text."},
        {-4, "Text not recovered."},
        {-5, "Error -5"},
        {-6, "File is empty."},
        {-7, "Error reading file."},
        {-8, "General memory allocation error."},
        {-9, "Error -9"},
        {-500, "Error -500"},
        {-501, "Missing string at line 1."},
        {-1000, "Missing string at line 500."},
        {-1001, "String too long at line 1."},
        {-1003, "String too long at line 3."},
        {-1500, "String too long at line 500."},
        {-1501, "Duplicate in program text at line 1."},
        {-1512, "Duplicate in program text at line 12."},
        {-2200, "Duplicate in program text at line 700."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ProgramTextLoadMessage(c.code, "/opt/app/tnw.dat"), c.expected);
    }
}

// A slash is added only when the folder is non-empty and does not already end in one, so "" leaves
// the bare file name.
TEST(ProgramTextPath, SlashOnlyWhereTheFolderLacksOne) {
    EXPECT_EQ(ProgramTextPath("/opt/app", "tnw.dat"), "/opt/app/tnw.dat");
    EXPECT_EQ(ProgramTextPath("/opt/app/", "tnw.dat"), "/opt/app/tnw.dat");
    EXPECT_EQ(ProgramTextPath("/", "tnw.dat"), "/tnw.dat");
    EXPECT_EQ(ProgramTextPath("", "tnw.dat"), "tnw.dat");
}

TEST_F(ProgramTextTest, LoadsFromFolderWithOrWithoutFinalSlash) {
    tree.WriteFile("app/tnw.dat", "1\tone\n");
    const std::string folder = tree.Root() + "app";
    // Both spellings of the folder must reach the same file.
    for (const std::string& given : {folder, folder + "/"}) {
        SCOPED_TRACE(given);
        const ProgramTextLoad load = LoadProgramText(given, "tnw.dat");
        EXPECT_TRUE(load.ok);
        EXPECT_EQ(load.message, "");
        EXPECT_EQ(GetText(1), "one");
    }
}

TEST_F(ProgramTextTest, FailuresGiveTheirMessageAndLeaveNoTexts) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file at all
        std::string expected;
    };
    const std::string path = tree.Path("tnw.dat");
    // Line numbers count blank lines too: in the duplicate row the repeated 5 is on the third
    // line, after a blank second line.
    const std::vector<Case> cases = {
        {"missing file", nullptr, "Cannot open file containing program text.\n" + path},
        {"empty file", "", "File is empty."},
        {"comments only", "# nothing here\n", "No program text was read."},
        {"entry without text", "5\tfive\n2\n", "Missing string at line 2."},
        {"duplicate", "5\tfive\n\n5\tagain\n", "Duplicate in program text at line 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from a loaded catalogue, to see that a failure does not keep it.
        ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
        ASSERT_NE(GetText(5), "");
        // The file from the previous row is removed so that the nullptr row really finds no file.
        std::filesystem::remove(path);
        if (c.contents) tree.WriteFile("tnw.dat", c.contents);
        const ProgramTextLoad load = LoadProgramText(tree.Root(), "tnw.dat");
        EXPECT_FALSE(load.ok);
        EXPECT_EQ(load.message, c.expected);
        // Text 5 existed before this load, so an empty result shows that the failed load dropped
        // the whole previous catalogue.
        EXPECT_EQ(GetText(5), "");
    }
}

// A lone ~ stands for an empty text, while ~~ and a ~ after a blank stay as written. A backslash
// followed by n becomes a line break, and unknown or negative numbers give an empty text.
TEST_F(ProgramTextTest, GetTextRules) {
    tree.WriteFile("tnw.dat",
                   "1\t~\n"
                   "2\t~~\n"
                   "3\tFirst line\\nSecond line\n"
                   "4\t ~\n"
                   "5\tFree space on\n");
    ASSERT_TRUE(LoadProgramText(tree.Root(), "tnw.dat").ok);
    EXPECT_EQ(GetText(1), "");
    EXPECT_EQ(GetText(2), "~~");
    EXPECT_EQ(GetText(3), "First line\nSecond line");
    EXPECT_EQ(GetText(4), " ~");
    EXPECT_EQ(GetText(5), "Free space on");
    EXPECT_EQ(GetText(6), "");
    EXPECT_EQ(GetText(-1), "");
}

}  // namespace
}  // namespace tarnwell
