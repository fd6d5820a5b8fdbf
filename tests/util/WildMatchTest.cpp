/*
 * Runs two pattern matchers through parameterised cases. WildMatch handles "*" and "?" over
 * characters rather than bytes. MatchFileName applies patterns to file names, where a dot in the
 * pattern separates the name from the extension. PrintTo gives gtest a readable label for each
 * case in failure output.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/StringUtil.h"

namespace tarnwell {
namespace {

struct MatchCase {
    std::string text;
    std::string pattern;
    bool caseSensitive;
    bool matches;
};

// Without this overload gtest would print the struct as raw bytes. The "(case)" tag marks the
// case-sensitive rows.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" ~ \"" << c.pattern << '"' << (c.caseSensitive ? " (case)" : "");
}

class WildMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildMatchTest, Matches) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(WildMatch(c.text, c.pattern, c.caseSensitive), c.matches);
}

// An empty pattern matches any text, and "*" or "**" matches empty text. "?" needs exactly one
// character, so it fails on "" and on "ac" against "a?c". Without the flag, "Été" matches "é*"
// because the comparison folds É to é.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildMatchTest,
    ::testing::Values(MatchCase{"report.doc", "r*t.doc", false, true},
                      // After "*" only the first occurrence of the next literal is tried.
                      MatchCase{"banana", "*na", false, false},
                      MatchCase{"aab", "*ab", false, false}, MatchCase{"xaby", "*ab*", false, true},
                      MatchCase{"", "*", false, true}, MatchCase{"", "**", false, true},
                      MatchCase{"", "*a", false, false}, MatchCase{"", "?", false, false},
                      MatchCase{"abc", "", false, true}, MatchCase{"abc", "a?c", false, true},
                      MatchCase{"ac", "a?c", false, false}, MatchCase{"abcd", "a?c", false, false},
                      MatchCase{"abc", "a*", false, true}, MatchCase{"ABC", "abc", false, true},
                      MatchCase{"ABC", "abc", true, false}, MatchCase{"Été", "é*", false, true},
                      MatchCase{"Été", "é*", true, false},
                      // A multi-byte letter and a stray byte are one character each.
                      MatchCase{"é", "?", false, true}, MatchCase{"\xFF", "?", true, true},
                      MatchCase{"x\xFFy", "x*y", true, true}));

class MatchFileNameTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchFileNameTest, Matches) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchFileName(c.text, c.pattern, c.caseSensitive), c.matches);
}

// "*.tnw" refuses "setup.tnw.bak" because the extension must be the last one. "*." accepts only
// names with no dot. Spaces around a pattern are ignored, so a blank pattern accepts every name.
// "?" in "report?.*" takes exactly one character, so "report12.doc" fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchFileNameTest,
    ::testing::Values(
        MatchCase{"Setup.TNW", "*.tnw", false, true}, MatchCase{"Setup.TNW", "*.tnw", true, false},
        MatchCase{"setup.tnw.bak", "*.tnw", false, false}, MatchCase{"a.b.c", "*.*", false, true},
        MatchCase{".bashrc", "*.*", false, true},
        // "*.*" takes names without extension too; "*." takes only those.
        MatchCase{"README", "*.*", false, true}, MatchCase{"README", "*.tnw", false, false},
        MatchCase{"README", "*.", false, true}, MatchCase{"a.txt", "*.", false, false},
        MatchCase{"x.bashrc", ".bashrc", false, false},
        MatchCase{"report1.doc", "report?.*", false, true},
        MatchCase{"report12.doc", "report?.*", false, false},
        // A pattern without "." is matched against the whole name.
        MatchCase{"mp3", "MP?", false, true}, MatchCase{"notes.txt", "notes", false, false},
        MatchCase{"anything.at.all", "  ", false, true},
        MatchCase{"photo.jpg", " *.jpg ", false, true},
        // Names holding a wildcard, ":" or "/" never match.
        MatchCase{"a?b.txt", "*.*", false, false}, MatchCase{"a*b.txt", "*.*", false, false},
        MatchCase{"c:x.txt", "*.*", false, false}, MatchCase{"dir/x.txt", "*.*", false, false}));

}  // namespace
}  // namespace tarnwell
