/*
 * Tests the setup model: resetting a setup, the size-percent list, the modified-since list, the
 * recycle-bin names and the trailing-slash helper. EverythingSet gives ResetSetup a setup with
 * every field changed, and the reset test then checks each field one by one.
 */
#include <gtest/gtest.h>

#include "ProgramTextFixture.h"
#include "setup/PathFilters.h"
#include "setup/Setup.h"
#include "setup/SetupLists.h"

namespace tarnwell::test {
namespace {

// Every field differs from a default-constructed Setup, so a field the reset left alone fails its
// check.
Setup EverythingSet() {
    tarnwell::Setup setup;
    setup.SourceFolder = "/data/Data/";
    setup.TargetFolder = "/media/bak/Bak/";
    setup.SuppressDetailedReports = 1;
    setup.SaveSetupOnQuit = 1;
    setup.WarnIfEarlier = 1;
    setup.WarnIfSmaller = 1;
    setup.ExcludeFilesInSourceFolder = 1;
    setup.IncludeSubfolders = 1;
    setup.PercentIndex = 8;
    setup.ModifiedSinceIndex = 3;
    setup.PauseAfterFirstCopy = 1;
    setup.PauseAfterFirstDelete = 1;
    setup.DisableOutputToFile = 1;
    setup.ExcludedFilepaths = "cache,tmp";
    setup.ReportFile = "/home/u/report.txt";
    setup.IncludedSubfolders = {"Mail", "Photos"};
    setup.FileExtension = "doc";
    return setup;
}

TEST(ResetSetupTest, RestoresDefaultsButKeepsReportFileAndItsSwitch) {
    tarnwell::Setup setup = EverythingSet();
    ResetSetup(setup);

    // The reset keeps only the report file and its output switch, so the expected defaults carry
    // those two over.
    tarnwell::Setup expected;  // the defaults
    expected.ReportFile = "/home/u/report.txt";
    expected.DisableOutputToFile = 1;
    EXPECT_EQ(setup.SourceFolder, expected.SourceFolder);
    EXPECT_EQ(setup.TargetFolder, expected.TargetFolder);
    EXPECT_EQ(setup.SuppressDetailedReports, 0);
    EXPECT_EQ(setup.SaveSetupOnQuit, 0);
    EXPECT_EQ(setup.WarnIfEarlier, 0);
    EXPECT_EQ(setup.WarnIfSmaller, 0);
    EXPECT_EQ(setup.ExcludeFilesInSourceFolder, 0);
    EXPECT_EQ(setup.IncludeSubfolders, 0);
    // The default index 4 is the "50%" entry of PercentList, as checked below.
    EXPECT_EQ(setup.PercentIndex, 4);
    EXPECT_EQ(setup.ModifiedSinceIndex, 0);
    EXPECT_EQ(setup.PauseAfterFirstCopy, 0);
    EXPECT_EQ(setup.PauseAfterFirstDelete, 0);
    EXPECT_EQ(setup.ExcludedFilepaths, "");
    EXPECT_TRUE(setup.IncludedSubfolders.empty());
    EXPECT_EQ(setup.FileExtension, "");
    EXPECT_EQ(setup.ReportFile, expected.ReportFile);
    EXPECT_EQ(setup.DisableOutputToFile, expected.DisableOutputToFile);
}

TEST(SizePercentTest, FollowsTheSelectedPercentage) {
    tarnwell::Setup setup;
    const std::vector<std::string> percents = PercentList();
    ASSERT_EQ(percents.size(), 9u);
    EXPECT_EQ(percents.front(), "10%");
    EXPECT_EQ(percents[4], "50%");
    EXPECT_EQ(percents.back(), "90%");

    // SizePercent's number plus "%" must equal the list text at the same index; for example, index
    // 4 gives 50 and so "50%".
    for (int index = 0; index < kPercentCount; ++index) {
        setup.PercentIndex = static_cast<std::int16_t>(index);
        EXPECT_EQ(std::to_string(SizePercent(setup)) + "%", percents[index]);
    }
    // An index outside the list gives 0 rather than a percentage.
    setup.PercentIndex = -1;
    EXPECT_EQ(SizePercent(setup), 0);
}

using ModifiedSinceListTest = ProgramTextTest;

TEST_F(ModifiedSinceListTest, TextsAndDayValues) {
    const std::vector<ModifiedSinceEntry> list = ModifiedSinceList();
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kModifiedSinceCount));
    // The program texts expected for the first four entries, in list order.
    const int textIds[] = {353, 356, 357, 358};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(list[i].text.empty()) << i;
        EXPECT_EQ(list[i].text, GetText(textIds[i])) << i;
    }
    // The fifth entry is the fourth with its "2" turned into "4".
    std::string fourth = GetText(358);
    // The text must contain a '2', or the derived fifth text would equal the fourth and prove
    // nothing.
    ASSERT_NE(fourth.find('2'), std::string::npos);
    for (char& c : fourth)
        if (c == '2') c = '4';
    EXPECT_EQ(list[4].text, fourth);

    // The expected day value of each entry, in list order.
    const std::int16_t days[] = {-1, 2, 6, 13, 27};
    for (int i = 0; i < kModifiedSinceCount; ++i) EXPECT_EQ(list[i].days, days[i]) << i;

    EXPECT_EQ(ModifiedSinceText(4), fourth);
    // Indexes outside 0 to 4 give an empty text.
    EXPECT_EQ(ModifiedSinceText(-1), "");
    EXPECT_EQ(ModifiedSinceText(5), "");
}

TEST(RecycleBinNamesTest, EntryZeroIsEmpty) {
    EXPECT_EQ(kRecycleBinNames[0], "");
    EXPECT_EQ(kRecycleBinNames[1], "RECYCLED");
    EXPECT_EQ(kRecycleBinNames[2], "RECYCLER");
    EXPECT_EQ(kRecycleBinNames[3], "$RECYCLE.BIN");
}

// A slash is added only to a non-empty text that does not already end in one, so "/" stays "/".
TEST(AddTrailingBackslashTest, AppendsOneSlashToNonEmptyText) {
    EXPECT_EQ(AddTrailingBackslash(""), "");
    EXPECT_EQ(AddTrailingBackslash("/data"), "/data/");
    EXPECT_EQ(AddTrailingBackslash("/data/"), "/data/");
    EXPECT_EQ(AddTrailingBackslash("/"), "/");
}

}  // namespace
}  // namespace tarnwell::test
