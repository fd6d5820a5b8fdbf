/*
 * Checks three file-extension helpers. CheckFileExtension cleans typed text and says whether a
 * length message is due, RevalidateFileExtension writes the cleaned text back and shows that
 * message, and FileExtensionMatches tests a file name against a cleaned pattern. Cleaning
 * lower-cases letters, accented ones included, and keeps the wildcards '*' and '?'. It drops
 * digits, dots, blanks, other symbols and broken UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include "setup/FileExtensionCheck.h"
#include "support/ScriptedInteraction.h"

namespace tarnwell::test {
namespace {

struct ExtensionCase {
    const char* typed;
    const char* cleaned;
    bool lengthMessage;
};

class CheckFileExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(CheckFileExtensionTest, CleansAndJudgesLength) {
    const ExtensionCase& c = GetParam();
    const FileExtensionCheck check = CheckFileExtension(c.typed);
    EXPECT_EQ(check.extension, c.cleaned) << c.typed;
    EXPECT_EQ(check.lengthMessageDue, c.lengthMessage) << c.typed;
}

// The message is due when the cleaned text has fewer than two or more than five characters,
// counted as characters rather than bytes, unless nothing at all was typed. So "123" cleans to
// empty and still gets the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFileExtensionTest,
    ::testing::Values(ExtensionCase{"", "", false},       // nothing typed, nothing said
                      ExtensionCase{"MP3", "mp", false},  // digits go
                      ExtensionCase{"JPEG1", "jpeg", false},
                      ExtensionCase{"*", "", true},  // a lone "*" means every file
                      ExtensionCase{"***", "", true},
                      ExtensionCase{"docxxx", "docxxx", true},  // kept, but too long
                      ExtensionCase{".t x.t", "txt", false},    // dots and spaces go
                      ExtensionCase{"d?c*", "d?c*", false},     // wildcards stay
                      ExtensionCase{"123", "", true}, ExtensionCase{"x", "x", true},
                      ExtensionCase{"ÉTÉ", "été", false},  // accented letters, lower-cased
                      ExtensionCase{"ŒÞß", "œþß", false},
                      ExtensionCase{"a€b", "ab", false},       // not one of the letters
                      ExtensionCase{"ñ\xC3", "ñ", true},       // a broken UTF-8 byte goes
                      ExtensionCase{"abcdé", "abcdé", false},  // five characters, not six bytes
                      ExtensionCase{"a-b_c", "abc", false}));

TEST(RevalidateFileExtensionTest, PutsCleanTextBackAndShowsLengthMessage) {
    ScriptedInteraction interaction;
    std::string extension = "JPEG1";
    RevalidateFileExtension(extension, interaction);
    EXPECT_EQ(extension, "jpeg");
    // A cleaned extension of valid length is written back without any message.
    EXPECT_TRUE(interaction.shown.empty());

    extension = "docxxx";
    RevalidateFileExtension(extension, interaction);
    // Text that is too long is kept as cleaned, and one information message is shown.
    EXPECT_EQ(extension, "docxxx");
    ASSERT_EQ(interaction.shown.size(), 1u);
    const Message& message = interaction.shown[0];
    EXPECT_EQ(message.text,
              "A file extension must consist of from 2 to 5 letters\n"
              "(optionally with wildcards '*' and '?')");
    EXPECT_EQ(message.title, "File extension");
    EXPECT_EQ(message.icon, MessageIcon::Information);
}

struct MatchCase {
    const char* fileName;
    const char* extension;
    bool whenNoExtension;
    bool matches;
};

class FileExtensionMatchesTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FileExtensionMatchesTest, MatchesTheFilesExtension) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(FileExtensionMatches(c.fileName, c.extension, c.whenNoExtension), c.matches)
        << c.fileName << " against " << c.extension;
}

// Only the text after the name's last dot is compared, lower-cased, against the pattern with its
// wildcards, and an empty pattern passes every file. whenNoExtension decides only names without an
// extension, and a dot in a folder name does not give the file one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileExtensionMatchesTest,
    ::testing::Values(
        MatchCase{"notes.txt", "", false, true},  // no filter: every file
        MatchCase{"Makefile", "", false, true}, MatchCase{"notes.txt", "txt", false, true},
        MatchCase{"NOTES.TXT", "txt", false, true},  // extension taken lower-cased
        MatchCase{"notes.txt", "doc", true, false}, MatchCase{"notes.docx", "doc", false, false},
        MatchCase{"notes.docx", "doc?", false, true}, MatchCase{"notes.docx", "d*", false, true},
        MatchCase{"archive.tar.gz", "gz", false, true},  // the last dot counts
        MatchCase{"archive.tar.gz", "tar", false, false},
        MatchCase{"Photo.JPEG", "jp?g", false, true},
        MatchCase{"Makefile", "txt", true, true},  // no extension: the caller says
        MatchCase{"Makefile", "txt", false, false},
        MatchCase{"/data/v1.2/Makefile", "txt", false, false}));

}  // namespace
}  // namespace tarnwell::test
