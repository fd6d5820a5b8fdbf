/*
 * Tests TextCatalogue, which loads numbered texts from a tab-separated file and hands them out by
 * number and language. Load returns the number of entries on success and a negative code
 * otherwise. That code is built from the kind of fault and the line it lies on, until the result
 * would run into the next fault's range. Find returns the decoded text or an empty one, and a
 * failed Load keeps nothing from earlier loads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/TextCatalogue.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using test::TempTree;

// `count` lines that are each a valid entry, numbered from `first`.
std::string Entries(int first, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += std::to_string(first + i) + "\ttext\n";
    return lines;
}

// `count` comment lines, to push a fault further down the file.
std::string Comments(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "# comment\n";
    return lines;
}

struct LoadCase {
    const char* name;
    std::string contents;
    int expected;
};

TEST(TextCatalogueLoad, ResultCodesByFileContents) {
    const std::string tooLong(1025, 'x');
    const std::vector<LoadCase> cases = {
        {"one entry", "1\tone\n", 1},
        {"last line without line end", "1\tone\n2\ttwo", 2},
        {"empty file", "", catalogue_code::kFileEmpty},
        {"comments and blank lines only", "# a\n\n   \n\t\n", catalogue_code::kNoTextRead},
        {"number without tab", "12\n", -501},
        {"number and tab, no text", "12\t\n", -501},
        {"entry without text after a comment and a blank line", "# c\n\n5\tfive\n7\n", -504},
        {"carriage return does not count as text", "1\tone\r\n2\t\r\n", -502},
        {"text of 1025 characters at line 3", "1\ta\n# c\n3\t" + tooLong + "\n", -1003},
        {"number defined twice, line 12", "# head\n" + Entries(1, 9) + "\n9\tagain\n", -1512},
        {"duplicate reported at its second definition", "4\ta\n4\tb\n4\tc\n", -1502},
        {"first fault in file order wins", "1\n2\t" + tooLong + "\n", -501},
        {"letters instead of a number", "abc\ttext\n", catalogue_code::kMalformedLine},
        {"blank instead of tab", "12 text\n", catalogue_code::kMalformedLine},
        {"negative number", "-5\ttext\n", catalogue_code::kMalformedLine},
        {"number above 16 bits", "32768\ttext\n", catalogue_code::kMalformedLine},
        {"number far too large", "99999999999999999999\ttext\n", catalogue_code::kMalformedLine},
        {"indented entry", " 1\ttext\n", catalogue_code::kMalformedLine},
        {"largest number", "32767\ttext\n", 1},
        {"missing text at line 500", Comments(499) + "1\n", -1000},
        {"missing text at line 501", Comments(500) + "1\n", catalogue_code::kMissingTextLate},
        {"text too long at line 500", Comments(499) + "1\t" + tooLong + "\n", -1500},
        {"text too long at line 600", Comments(599) + "1\t" + tooLong + "\n",
         catalogue_code::kTextTooLongLate},
        {"duplicate at line 700", Comments(698) + "1\ta\n1\tb\n", -2200},
    };
    // The first fault in file order decides the code. 32767 is the largest number accepted. A
    // sign, a leading blank, letters, or a blank in place of the tab make a line malformed, and a
    // lone carriage return is no text.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        TextCatalogue catalogue;
        // Each case writes its own file into a fresh tree and loads it into a fresh catalogue.
        EXPECT_EQ(catalogue.Load(tree.WriteFile("texts.dat", c.contents)), c.expected);
    }
}

TEST(TextCatalogueLoad, LengthLimitCountsCharactersAfterDecoding) {
    struct LengthCase {
        const char* name;
        std::string text;
        int expected;
    };
    const std::string e = "\xC3\xA9";  // one character, two bytes
    std::string wideAtLimit;
    std::string wideOverLimit;
    for (int i = 0; i < 1024; ++i) wideAtLimit += e;
    wideOverLimit = wideAtLimit + e;
    // Characters are counted, not bytes, so 1024 two-byte characters (2048 bytes) still fit. The
    // two-character escape \n counts as one, so 1023 letters plus it make exactly 1024.
    const std::vector<LengthCase> cases = {
        {"1024 single-byte characters", std::string(1024, 'x'), 1},
        {"1024 two-byte characters", wideAtLimit, 1},
        {"1025 two-byte characters", wideOverLimit, -1001},
        {"line break escape counts as one character", std::string(1023, 'x') + "\\n", 1},
        {"1025 characters with an escape", std::string(1024, 'x') + "\\n", -1001},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        TextCatalogue catalogue;
        EXPECT_EQ(catalogue.Load(tree.WriteFile("texts.dat", "1\t" + c.text + "\n")), c.expected);
    }
}

TEST(TextCatalogueLoad, FileThatCannotBeOpenedOrRead) {
    TempTree tree;
    TextCatalogue catalogue;
    EXPECT_EQ(catalogue.Load(tree.Path("missing.dat")), catalogue_code::kCannotOpen);
    // A folder can be opened but not read as a file.
    EXPECT_EQ(catalogue.Load(tree.MakeFolder("folder.dat")), catalogue_code::kReadError);
    // Not waited on: nobody writes to this FIFO.
    ASSERT_EQ(mkfifo(tree.Path("fifo.dat").c_str(), 0600), 0);
    EXPECT_EQ(catalogue.Load(tree.Path("fifo.dat")), catalogue_code::kReadError);
}

TEST(TextCatalogueLoad, FileLargerThanTheLimitIsRefusedBeforeReading) {
    TempTree tree;
    const std::string path = tree.WriteFile("huge.dat", "1\tone\n");
    // One byte over kMaxFileBytes is enough to be refused.
    ASSERT_EQ(truncate(path.c_str(), TextCatalogue::kMaxFileBytes + 1), 0);
    TextCatalogue catalogue;
    EXPECT_EQ(catalogue.Load(path), catalogue_code::kTooMuchText);
}

TEST(TextCatalogueFind, TextsAsWrittenWithLineBreaksDecoded) {
    TempTree tree;
    TextCatalogue catalogue;
    // The byte-order mark before the first line is skipped and does not spoil the comment.
    const std::string contents =
        "\xEF\xBB\xBF# made with a byte-order mark\n"
        "1\tfirst\\nsecond\n"
        "2\t~\n"
        "3\t~~\n"
        "4\t  leading and trailing blanks  \n"
        "5\tC:\\ and E:\\ stay\r\n"
        "6\ttab\tinside\n"
        "7\tends in a backslash\\\n";
    ASSERT_EQ(catalogue.Load(tree.WriteFile("texts.dat", contents)), 7);
    EXPECT_EQ(catalogue.Find(1, 0), "first\nsecond");
    EXPECT_EQ(catalogue.Find(2, 0), "~");
    EXPECT_EQ(catalogue.Find(3, 0), "~~");
    // Blanks around the text are kept.
    EXPECT_EQ(catalogue.Find(4, 0), "  leading and trailing blanks  ");
    // Only the \n escape is decoded. Other backslashes, including a final one, stay as written,
    // and the carriage return of the CRLF line is dropped.
    EXPECT_EQ(catalogue.Find(5, 0), "C:\\ and E:\\ stay");
    EXPECT_EQ(catalogue.Find(6, 0), "tab\tinside");
    EXPECT_EQ(catalogue.Find(7, 0), "ends in a backslash\\");
}

TEST(TextCatalogueFind, UnknownNumberOrLanguageGivesNothing) {
    TempTree tree;
    TextCatalogue catalogue;
    ASSERT_EQ(catalogue.Load(tree.WriteFile("texts.dat", "1\tone\n")), 1);
    EXPECT_TRUE(catalogue.Find(2, 0).empty());
    // Languages 1 and 2 hold no texts from this file.
    EXPECT_TRUE(catalogue.Find(1, 1).empty());
    EXPECT_TRUE(catalogue.Find(1, 2).empty());
}

TEST(TextCatalogueFind, FailedLoadLeavesNoTextsBehind) {
    TempTree tree;
    TextCatalogue catalogue;
    ASSERT_EQ(catalogue.Load(tree.WriteFile("good.dat", "1\tone\n")), 1);
    // The bad file defines text 1 before its fault: none of it may be kept either.
    EXPECT_EQ(catalogue.Load(tree.WriteFile("bad.dat", "1\tnew\n1\tagain\n")), -1502);
    // Text 1 from the first load is gone too, so a failed Load clears the catalogue.
    EXPECT_TRUE(catalogue.Find(1, 0).empty());
}

}  // namespace
}  // namespace tarnwell
