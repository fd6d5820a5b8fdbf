#include <gtest/gtest.h>

#include <string>

#include "util/StringUtil.h"

namespace tarnwell {
namespace {

struct CaseCase {
    std::string text;
    std::string lower;
    std::string upper;
};

class CaseFolding : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CaseFolding, ConvertsByTheProgramsTables) {
    EXPECT_EQ(ToLowerCase(GetParam().text), GetParam().lower);
    EXPECT_EQ(ToUpperCase(GetParam().text), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaseFolding,
    ::testing::Values(CaseCase{"", "", ""},
                      CaseCase{"Plain ASCII 123", "plain ascii 123", "PLAIN ASCII 123"},
                      CaseCase{"ÀBÇ", "àbç", "ÀBÇ"},
                      // "ß" has no capital and stays; Œ, Æ and Þ are folded though not accented.
                      CaseCase{"straße", "straße", "STRAßE"},
                      CaseCase{"Œuvre Æsir Þorn", "œuvre æsir þorn", "ŒUVRE ÆSIR ÞORN"},
                      CaseCase{"ÿŸšŠ", "ÿÿšš", "ŸŸŠŠ"},
                      // Letters outside the tables are kept.
                      CaseCase{"Жж Ωω ×÷", "Жж Ωω ×÷", "Жж Ωω ×÷"},
                      // Bytes that are not UTF-8 pass through as single characters: a Latin-1
                      // "É", a cut-off sequence before a real "É", an overlong form, a stray
                      // continuation byte.
                      CaseCase{"A\xC9z", "a\xC9z", "A\xC9Z"},
                      CaseCase{"\xC3\xC3\x89", "\xC3\xC3\xA9", "\xC3\xC3\x89"},
                      CaseCase{"\xC0\x80Q\x80", "\xC0\x80q\x80", "\xC0\x80Q\x80"}));

TEST(CaseFolding, TablesAreAlignedLetterForLetter) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZŠŒŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ";
    const std::string lower = "abcdefghijklmnopqrstuvwxyzšœÿàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ";
    EXPECT_EQ(ToLowerCase(upper), lower);
    EXPECT_EQ(ToUpperCase(lower), upper);
}

TEST(CaseFolding, AccentSetLeavesOutTheUnaccentedLigaturesAndSharpS) {
    EXPECT_TRUE(HasNoAccentedLetter("plain text"));
    EXPECT_TRUE(HasNoAccentedLetter("ŒœÆæÞþðß"));
    EXPECT_TRUE(HasNoAccentedLetter("\xC9"));  // a Latin-1 byte is no letter
    EXPECT_FALSE(HasNoAccentedLetter("café"));
    EXPECT_FALSE(HasNoAccentedLetter("Ÿ"));
}

TEST(CaseFolding, CanonicalPathCaseUpperCasesOnlyADriveLetter) {
    const struct {
        std::string path;
        std::string canonical;
    } cases[] = {
        {"e:/Données/X", "E:/données/x"},
        {"é:Ab", "É:ab"},
        {"/Home/Ève/Backup/", "/home/ève/backup/"},
        {"/media/USB\xFF/", "/media/usb\xFF/"},
        {"x", "x"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CanonicalPathCase(c.path), c.canonical) << c.path;
}

}  // namespace
}  // namespace tarnwell
