/*
 * Tests SortStrings and QuickSort on string vectors. Each call takes an inclusive index range, a
 * flag for ignoring case, and the one-based character where the sort key begins. Entries with
 * equal keys may land in either order, so those expectations accept both. The large case checks
 * order by ToLowerCase and compares contents after std::sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "util/Sorting.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

using Names = std::vector<std::string>;

// Neighbours are compared after ToLowerCase, so "Ève" and "ève" count as equal keys.
bool IsSortedIgnoringCase(const Names& names) {
    return std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return ToLowerCase(a) < ToLowerCase(b);
    });
}

TEST(Sorting, CapitalsSortWithTheirSmallLetters) {
    Names names{"b", "A", "a", "C"};
    // "A" and "a" share a key, so either may come first.
    SortStrings(names, 0, 3, true, 1);
    EXPECT_TRUE(names == (Names{"A", "a", "b", "C"}) || names == (Names{"a", "A", "b", "C"}))
        << ::testing::PrintToString(names);
}

TEST(Sorting, AccentedCapitalsCompareEqualToTheirSmallLetters) {
    Names names{"élan", "zeta", "Élan", "Ève", "abc"};
    SortStrings(names, 0, 4, true, 1);
    // Keys compare by code point, so accented letters follow "z".
    EXPECT_EQ(names[0], "abc");
    EXPECT_EQ(names[1], "zeta");
    EXPECT_EQ(names[2], "Ève");
    // "élan" and "Élan" share a key, so whichever of slots 3 and 4 is not "élan" must be "Élan".
    EXPECT_EQ(names[3] == "élan" ? names[4] : names[3], "Élan");
}

TEST(Sorting, CaseCountsWhenNotIgnored) {
    Names names{"b", "a", "B", "A"};
    // With case kept, byte order puts every capital before every small letter.
    SortStrings(names, 0, 3, false, 1);
    EXPECT_EQ(names, (Names{"A", "B", "a", "b"}));
}

TEST(Sorting, KeyStartsAtTheGivenCharacter) {
    Names names{"éz1", "xa3", "yb2"};
    // Start 2 skips the first character, the two-byte "é" included, so the keys are "z1", "a3" and
    // "b2".
    SortStrings(names, 0, 2, true, 2);
    EXPECT_EQ(names, (Names{"xa3", "yb2", "éz1"}));
}

TEST(Sorting, OnlyTheRangeMoves) {
    Names names{"z", "d", "c", "b", "a"};
    // Only indices 1 to 3 (d, c, b) are sorted; "z" and "a" at the ends stay put.
    SortStrings(names, 1, 3, true, 1);
    EXPECT_EQ(names, (Names{"z", "b", "c", "d", "a"}));
}

TEST(Sorting, EmptyAndOutOfRangeRangesAreHarmless) {
    const Names original{"c", "b", "a"};
    // The rows cover a single element (1..1), a reversed range (2..0), a range clamped to the
    // whole list (-5..9) and a range starting past the end (3..7).
    const struct {
        int first;
        int last;
        Names sorted;
    } cases[] = {
        {1, 1, original},
        {2, 0, original},
        {-5, 9, {"a", "b", "c"}},
        {3, 7, original},
    };
    for (const auto& c : cases) {
        Names names = original;
        SortStrings(names, c.first, c.last, true, 1);
        EXPECT_EQ(names, c.sorted) << c.first << ".." << c.last;
    }
    Names empty;
    SortStrings(empty, 0, 5, true, 1);
    EXPECT_TRUE(empty.empty());
}

TEST(Sorting, QuickSortLeavesDescendingOrder) {
    Names names{"b", "D", "a", "c"};
    // QuickSort on its own leaves the range in descending key order, with case ignored.
    QuickSort(names, 0, 3, true, 1);
    EXPECT_EQ(names, (Names{"D", "c", "b", "a"}));
}

TEST(Sorting, SortsLargeListsWithDuplicatesAndPresortedRuns) {
    std::mt19937 random(7);
    Names names;
    for (int i = 0; i < 3000; ++i) {
        // One letter plus a number below 50 gives many duplicates, and the 2000 "run" names that
        // follow are already ascending.
        names.push_back(std::string(1, static_cast<char>('A' + random() % 26)) +
                        std::to_string(random() % 50));
    }
    for (int i = 0; i < 2000; ++i) names.push_back("run" + std::to_string(10000 + i));
    Names expected = names;
    SortStrings(names, 0, static_cast<int>(names.size()) - 1, true, 1);
    EXPECT_TRUE(IsSortedIgnoringCase(names));
    // Sorting both copies with std::sort makes the comparison blind to how SortStrings ordered
    // equal keys.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);  // nothing lost or doubled
}

}  // namespace
}  // namespace tarnwell
