/*
 * Tests the character-aware string helpers. Positions and counts are in characters: a UTF-8
 * sequence is one character, and a byte that is not valid UTF-8 counts alone. SplitString appends
 * to the list it is given, while SplitLines replaces it. JoinList takes an inclusive index range
 * in which -1 stands for the list's start or end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/StringUtil.h"

namespace tarnwell {
namespace {

using Strings = std::vector<std::string>;

TEST(StringUtil, SubstringsCountCharactersNotBytes) {
    // SafeLeft keeps the first n characters and DropRight removes the last n. An n of 0 or below
    // keeps nothing and drops nothing; an n past the length takes or drops everything.
    const struct {
        std::string text;
        int n;
        std::string left;
        std::string withoutRight;
    } cases[] = {
        {"abc", 0, "", "abc"},  {"abc", 5, "abc", ""}, {"abc", 3, "abc", ""},
        {"abc", -1, "", "abc"}, {"éàü", 1, "é", "éà"}, {"a\xFFü", 2, "a\xFF", "a"},
        {"", 2, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeLeft(c.text, c.n), c.left) << c.text << " " << c.n;
        EXPECT_EQ(DropRight(c.text, c.n), c.withoutRight) << c.text << " " << c.n;
    }
    // "é" (two bytes), 0xFF and "a" make 3 characters. The literal is split so that \xFF does not
    // absorb the following "a" as a hex digit.
    EXPECT_EQ(CharacterCount("é\xFF"
                             "a"),
              3);
}

TEST(StringUtil, RepeatString) {
    EXPECT_EQ(RepeatString("ab", 3), "ababab");
    // A count of 0 or below gives "".
    EXPECT_EQ(RepeatString("ab", 0), "");
    EXPECT_EQ(RepeatString("ab", -2), "");
}

struct SplitCase {
    std::string text;
    std::string delimiter;
    int start;
    bool trim;
    Strings parts;
};

class SplitStringTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStringTest, AppendsThePartsAfterExistingOnes) {
    const SplitCase& c = GetParam();
    // Starting from "kept" shows that parts are appended and that the return value counts only the
    // new ones.
    Strings parts{"kept"};
    EXPECT_EQ(SplitString(c.text, c.delimiter, c.start, parts, c.trim),
              static_cast<int>(c.parts.size()));
    Strings expected{"kept"};
    expected.insert(expected.end(), c.parts.begin(), c.parts.end());
    EXPECT_EQ(parts, expected);
}

// start is a one-based character position. In "é/ü" position 2 is the slash, because "é" is one
// character, and only "ü" comes back. An empty middle part is kept, trim strips outer spaces,
// start past the end or empty text yields nothing, and an empty delimiter yields the whole text.
INSTANTIATE_TEST_SUITE_P(Cases, SplitStringTest,
                         ::testing::Values(
                             // A path split from its second character: no empty last part.
                             SplitCase{"/media/a/b/", "/", 2, false, {"media", "a", "b"}},
                             SplitCase{"/a/b", "/", 1, false, {"a", "b"}},
                             SplitCase{"a,,b", ",", 1, false, {"a", "", "b"}},
                             SplitCase{" a , b ", ",", 1, true, {"a", "b"}},
                             SplitCase{" a , b ", ",", 1, false, {" a ", " b "}},
                             SplitCase{"x<>y<>", "<>", 1, false, {"x", "y"}},
                             SplitCase{"é/ü", "/", 2, false, {"ü"}},
                             SplitCase{"abc", "/", 4, false, {}}, SplitCase{"", "/", 1, false, {}},
                             SplitCase{"abc", "", 1, false, {"abc"}}));

TEST(StringUtil, JoinList) {
    const Strings items{"a", "b", "c"};
    // keepLast adds the separator after the last item. A reversed range (2..1) gives "", and a
    // last index of 9 is clamped to the list's end.
    const struct {
        bool keepLast;
        int first;
        int last;
        std::string joined;
    } cases[] = {
        {false, -1, -1, "a\r\nb\r\nc"},
        {true, -1, -1, "a\r\nb\r\nc\r\n"},
        {false, 1, -1, "b\r\nc"},
        {false, -1, 0, "a"},
        {false, 2, 1, ""},
        {true, 0, 9, "a\r\nb\r\nc\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinList(items, "\r\n", c.keepLast, c.first, c.last), c.joined)
            << c.first << ".." << c.last;
    }
    // An empty list gives "" even with keepLast.
    EXPECT_EQ(JoinList({}, "\r\n", true), "");
}

TEST(StringUtil, SplitLinesDropsBlankLinesAndReplacesTheList) {
    Strings lines{"old"};
    // Lines split on CRLF are trimmed, and blank or space-only lines are dropped, which leaves 3.
    // The earlier "old" entry is gone.
    EXPECT_EQ(SplitLines("Docs\r\n\r\n   \r\n  Mail Ève \r\nlast", lines, false), 3);
    EXPECT_EQ(lines, (Strings{"Docs", "Mail Ève", "last"}));
    // The true flag lower-cases with the program's tables, turning "ÉTÉ" into "été". The trailing
    // CRLF adds no empty line.
    EXPECT_EQ(SplitLines("Docs\r\nÉTÉ\r\n", lines, true), 2);
    EXPECT_EQ(lines, (Strings{"docs", "été"}));
    // Empty input empties the list and returns 0.
    EXPECT_EQ(SplitLines("", lines, false), 0);
    EXPECT_TRUE(lines.empty());
}

TEST(StringUtil, RemoveChars) {
    // Removal begins at the one-based start character. In "/a/b" start 3 is the second slash, so
    // the first slash stays. A start past the end leaves the text unchanged.
    const struct {
        std::string text;
        std::string characters;
        int start;
        std::string result;
    } cases[] = {
        {"a/b//c/", "/", 1, "abc"},
        {"/a/b", "/", 3, "/ab"},
        {"x-y_z", "-_", 1, "xyz"},
        {"déjà vu", "éà", 1, "dj vu"},
        // A set character shares its lead byte with "é"; "é" must survive.
        {"é\xC3", "\xC3", 1, "é"},
        {"abc", "/", 9, "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveChars(c.text, c.characters, c.start), c.result) << c.text;
    }
}

}  // namespace
}  // namespace tarnwell
