// The shipped catalogue: it loads, and every text the program asks for is there
// in the shape the program relies on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "setup/ProgramText.h"

namespace tarnwell {
namespace {

// Every text number the program asks for: the single numbers, then four ranges added with both
// ends included, so 346 to 349 adds four numbers.
std::vector<int> NumbersTheProgramUses() {
    std::vector<int> numbers = {
        2,   5,   19,  21,  22,  23,  24,  25,  27,  28,  31,  32,  36,  37,  38,  40,  42,
        43,  44,  45,  49,  58,  59,  60,  62,  63,  64,  65,  66,  69,  70,  71,  76,  77,
        79,  80,  81,  82,  83,  86,  87,  88,  89,  90,  92,  105, 106, 107, 134, 135, 152,
        155, 157, 158, 159, 184, 310, 311, 352, 353, 356, 357, 358, 403, 405, 406};
    const auto addRange = [&numbers](int first, int last) {
        for (int n = first; n <= last; ++n) numbers.push_back(n);
    };
    addRange(110, 121);
    addRange(164, 172);
    addRange(346, 349);
    addRange(374, 394);
    return numbers;
}

class ShippedCatalogueTest : public ::testing::Test {
  protected:
    // The catalogue is loaded from the build folder before each test, and a failed load stops the
    // test with the loader's message.
    void SetUp() override {
        const ProgramTextLoad load = LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat");
        ASSERT_TRUE(load.ok) << load.message;
    }
};

// An empty result counts as missing, since GetText gives "" for numbers it does not hold.
TEST_F(ShippedCatalogueTest, EveryUsedNumberHasAText) {
    for (const int number : NumbersTheProgramUses()) {
        EXPECT_NE(GetText(number), "") << "text " << number;
    }
}

// Text 358 must hold exactly one '2'. Turning it into '4' gives a fifth entry, and all five
// entries must differ.
TEST_F(ShippedCatalogueTest, LastModifiedSinceEntryIsDerivedByTurningTheTwoIntoAFour) {
    std::string text = GetText(358);
    EXPECT_EQ(std::count(text.begin(), text.end(), '2'), 1) << text;
    std::replace(text.begin(), text.end(), '2', '4');
    EXPECT_NE(text.find('4'), std::string::npos);
    const std::vector<std::string> entries = {GetText(353), GetText(356), GetText(357),
                                              GetText(358), text};
    // Each pair with i < j is compared once, which makes ten comparisons for five entries.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) EXPECT_NE(entries[i], entries[j]);
    }
}

TEST_F(ShippedCatalogueTest, PlaceholdersThatTheProgramReplaces) {
    EXPECT_NE(GetText(374).find("C:\\"), std::string::npos);
    EXPECT_NE(GetText(378).find("E:\\"), std::string::npos);
    EXPECT_NE(GetText(383).find("999"), std::string::npos);
}

TEST_F(ShippedCatalogueTest, TextsThatTheReportWindowComparesOrCutsBack) {
    // The pause handler removes exactly these 19 characters from the report.
    EXPECT_EQ(GetText(60), "Counting files ... ");
    // The buttons act by their captions.
    EXPECT_EQ(GetText(44), "Pause");
    EXPECT_EQ(GetText(58), "Close");
}

TEST_F(ShippedCatalogueTest, ReportPrefixesEndInABlankBeforeThePath) {
    for (const int number : {65, 66, 165, 169}) {
        EXPECT_TRUE(GetText(number).ends_with(' ')) << "text " << number;
    }
    // With 65 and 66 of equal length, a path printed after either prefix starts at the same
    // offset.
    EXPECT_EQ(GetText(65).size(), GetText(66).size());
}

// Text 310 also names the configuration subfolder that NextRunFile uses, so changing it moves the
// next-run file.
TEST_F(ShippedCatalogueTest, SettingsNamesAndSamples) {
    EXPECT_EQ(GetText(310), "Tarnwell");
    EXPECT_EQ(GetText(5), "Files being used by another program cannot be backed up.");
    EXPECT_EQ(GetText(159), "Free space on");
    EXPECT_TRUE(GetText(352).starts_with("Specify the source folder"));
    EXPECT_EQ(GetText(389), "Previous run");
}

}  // namespace
}  // namespace tarnwell
