/*
 * Table-driven checks of the two helpers behind excluded paths. BuildExcludedPathList turns the
 * comma-separated setting into entries, and IsExcludedFilepath reports whether a path contains any
 * of them. Each parameter struct pairs an input with its expected result, and the input is
 * streamed on failure.
 */
#include <gtest/gtest.h>

#include "setup/PathFilters.h"

namespace tarnwell::test {
namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> entries;
};

class BuildExcludedPathListTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BuildExcludedPathListTest, SplitsAtCommasAndTrims) {
    EXPECT_EQ(BuildExcludedPathList(GetParam().text), GetParam().entries) << GetParam().text;
}

// Commas split the text and blanks around each entry are trimmed. Entries left empty are dropped,
// so ",cache," gives one entry and blank input gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildExcludedPathListTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   ", {}}, SplitCase{"cache", {"cache"}},
                      SplitCase{"cache,/tmp/", {"cache", "/tmp/"}},
                      SplitCase{"  cache , old files ", {"cache", "old files"}},
                      SplitCase{",cache,", {"cache"}},
                      // An empty entry would be found in every path.
                      SplitCase{"cache,,tmp, ,", {"cache", "tmp"}}));

struct ExcludedCase {
    const char* path;
    std::vector<std::string> entries;
    bool excluded;
};

class IsExcludedFilepathTest : public ::testing::TestWithParam<ExcludedCase> {};

// The match is a case-folding substring search. "tmp/" does not exclude "/data/a.tmp" because no
// slash follows tmp there, and an empty list excludes nothing.
TEST_P(IsExcludedFilepathTest, FindsAnyEntryIgnoringCase) {
    const ExcludedCase& c = GetParam();
    EXPECT_EQ(IsExcludedFilepath(c.path, c.entries), c.excluded) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsExcludedFilepathTest,
    ::testing::Values(
        ExcludedCase{"/data/Cache/a.txt", {}, false},
        ExcludedCase{"/data/Cache/a.txt", {"cache"}, true},
        ExcludedCase{"/data/cache/a.txt", {"CACHE"}, true},
        ExcludedCase{"/data/Données/a.txt", {"DONNÉES"}, true},         // accented letters fold too
        ExcludedCase{"/data/Photos/a.txt", {"tmp", "/photos/"}, true},  // any entry will do
        ExcludedCase{"/data/Photos/a.txt", {"tmp", "cache"}, false},
        ExcludedCase{"/data/a.tmp", {"tmp/"}, false},
        ExcludedCase{"/data/old files/a", {"old files"}, true}));

}  // namespace
}  // namespace tarnwell::test
