// The background count of what a setup includes: which files count, which
// are left out for their subfolders, the lines the confirmation shows, and
// the count a run starts for its confirmation and its progress.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "engine/IncludedCount.h"

namespace tarnwell::test {
namespace {

// Waits (a few seconds at most) for the count to complete.
IncludedCountFigures Completed(const IncludedCount& count) {
    for (int i = 0; i < 500 && !count.Figures().complete; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return count.Figures();
}

struct CountCase {
    const char* name;
    std::vector<std::string> included;
    CheckValue deeper;
    CheckValue sourceFilesExcluded;
    const char* extension;
    const char* excludedPaths;
    std::int64_t files;
    double bytes;
    std::int64_t leftOutFiles;
    std::int32_t leftOutSubfolders;
};

class IncludedCountRulesTest : public ::testing::TestWithParam<CountCase> {};

// src: top.txt (3 bytes), a/1.txt (10), a/deep/2.doc (100), b/3.txt (1000),
// c/4.txt and c/5.txt (1 each), empty/, the target folder tgt/ (not counted),
// and a link to a/ (counted as a file of its own, never followed).
TEST_P(IncludedCountRulesTest, CountsWhatTheWalkWouldVisitAndWhatItLeavesOut) {
    const CountCase& c = GetParam();
    TempTree tree;
    tree.WriteFile("src/top.txt", "abc");
    tree.WriteFile("src/a/1.txt", std::string(10, 'a'));
    tree.WriteFile("src/a/deep/2.doc", std::string(100, 'd'));
    tree.WriteFile("src/b/3.txt", std::string(1000, 'b'));
    tree.WriteFile("src/c/4.txt", "c");
    tree.WriteFile("src/c/5.txt", "c");
    tree.MakeFolder("src/empty");
    tree.WriteFile("src/tgt/backup.txt", "not counted");
    tree.MakeSymlink("src/link", "a");

    tarnwell::Setup setup;
    setup.SourceFolder = tree.Path("src/");
    setup.TargetFolder = tree.Path("src/tgt/");
    setup.IncludedSubfolders = c.included;
    setup.IncludeSubfolders = c.deeper;
    setup.ExcludeFilesInSourceFolder = c.sourceFilesExcluded;
    setup.FileExtension = c.extension;
    std::vector<std::string> excluded;
    if (*c.excludedPaths) excluded.push_back(c.excludedPaths);

    IncludedCount count;
    count.Start(IncludedCountRules::For(setup, excluded));
    const IncludedCountFigures figures = Completed(count);
    ASSERT_TRUE(figures.complete);
    EXPECT_EQ(figures.files, c.files);
    EXPECT_EQ(figures.bytes, c.bytes);
    EXPECT_EQ(figures.leftOutFiles, c.leftOutFiles);
    EXPECT_EQ(figures.leftOutSubfolders, c.leftOutSubfolders);
}

// The link "link" -> "a" is 1 byte long.
INSTANTIATE_TEST_SUITE_P(
    Setups, IncludedCountRulesTest,
    ::testing::Values(
        CountCase{"NoSubfolder", {}, 0, 0, "", "", 2, 4, 5, 3},
        CountCase{"SubfolderWithoutItsOwnSubfolders", {"a"}, 0, 0, "", "", 3, 14, 4, 3},
        CountCase{"SubfolderWithItsSubfolders", {"a", "c"}, 1, 0, "", "", 6, 116, 1, 1},
        CountCase{"SourceFilesExcluded", {"b"}, 0, 1, "", "", 1, 1000, 4, 2},
        CountCase{"Extension", {"a"}, 1, 0, "txt", "", 2, 13, 3, 2},
        CountCase{"ExcludedPath", {"a", "b", "c"}, 1, 0, "", "/deep/", 6, 1016, 0, 0}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(IncludedCountLines, SayWhatTheCountFoundOnceItIsComplete) {
    struct LineCase {
        IncludedCountFigures figures;
        const char* included;
        const char* notIncluded;
    };
    SetNumberSymbols({".", ","});
    const LineCase cases[] = {
        {{false, 5, 5, 5, 1}, "", ""},
        {{true, 1, 10, 0, 0}, "This setup includes 1 file (10 bytes).", "Not included: no files"},
        {{true, 1234, 5.5 * 1024 * 1024, 1, 1},
         "This setup includes 1,234 files (5.50 MB).",
         "Not included: 1 file in 1 subfolder"},
        {{true, 5, 2048, 295, 7},
         "This setup includes 5 files (2.00 KB).",
         "Not included: 295 files in 7 subfolders"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(IncludedFilesLine(c.figures), c.included);
        EXPECT_EQ(NotIncludedLine(c.figures), c.notIncluded);
    }
}

TEST(IncludedCountStop, AStoppedCountEndsItsThreadAndCanStartAgain) {
    TempTree tree;
    for (int i = 0; i < 50; ++i) tree.WriteFile("src/f" + std::to_string(i) + "/x.txt", "x");
    tarnwell::Setup setup;
    setup.SourceFolder = tree.Path("src/");
    IncludedCount count;
    count.Start(IncludedCountRules::For(setup, {}));
    count.Stop();
    EXPECT_FALSE(count.Running());
    // Stopped before or after its end: either way it is done with, and a
    // new start counts afresh.
    count.Start(IncludedCountRules::For(setup, {}));
    EXPECT_EQ(Completed(count).leftOutFiles, 50);
}

// A deletion counts every file of the target tree that matches the extension,
// at any depth, links as files of their own.
TEST(IncludedCountDeletion, CountsTheWholeTargetTree) {
    TempTree tree;
    tree.WriteFile("tgt/x.txt", "xx");
    tree.WriteFile("tgt/a/b/c/y.txt", "yyy");
    tree.WriteFile("tgt/a/z.doc", "z");
    tree.MakeFolder("tgt/empty");
    tree.MakeSymlink("tgt/a/link.txt", "z.doc");
    tarnwell::Setup setup;
    setup.SourceFolder = tree.Path("src/");
    setup.TargetFolder = tree.Path("tgt/");
    for (const auto& [extension, files] : {std::pair{"", 4}, std::pair{"txt", 3}}) {
        setup.FileExtension = extension;
        IncludedCount count;
        count.Start(IncludedCountRules::ForDeletion(setup));
        const IncludedCountFigures figures = Completed(count);
        EXPECT_EQ(figures.files, files) << extension;
        EXPECT_EQ(figures.leftOutFiles, 0) << extension;
    }
}

using IncludedCountRunTest = EngineTest;

TEST_F(IncludedCountRunTest, ABackupShowsItsProgressAndClosesWithTheElapsedTime) {
    Source("a.txt", std::string(1000, 'a'));
    Source("b.txt", "b");
    host.interaction.QueueAnswer(MessageAnswer::No);  // no report file
    ASSERT_EQ(Run(OperationKind::BackupAllFiles), kRunDone);
    EXPECT_EQ(host.confirmedWithCount, std::vector<bool>{true});
    ASSERT_FALSE(view.progress.empty());
    EXPECT_EQ(view.progressEnds, 1);
    // The closing lines are those of every backup, and the time the run took.
    EXPECT_TRUE(TextHas("Number of files copied: 2\r\nSum of sizes of files copied: ")) << Text();
    EXPECT_TRUE(TextHas("\r\nElapsed time: 0 s\r\n")) << Text();
}

TEST(ProgressMeterTest, ProgressIsReadAgainstTheCompleteCount) {
    ProgressMeter meter;
    const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    meter.Start(start);
    EXPECT_TRUE(meter.Due(start));
    EXPECT_FALSE(meter.Due(start + std::chrono::milliseconds(100)));
    meter.FileDone(300);
    const auto later = start + std::chrono::seconds(10);
    const RunProgress counting = meter.Read(later, {false, 1, 300, 0, 0}, 300);
    EXPECT_FALSE(counting.totalKnown);
    EXPECT_DOUBLE_EQ(counting.bytesPerSecond, 30);
    // One file of four and 300 bytes of 1200: a quarter done, 30 s left.
    const RunProgress known = meter.Read(later, {true, 4, 1200, 0, 0}, 300);
    EXPECT_TRUE(known.totalKnown);
    EXPECT_DOUBLE_EQ(known.fraction, 0.25);
    EXPECT_DOUBLE_EQ(known.secondsLeft, 30);
}

TEST(ProgressMeterTest, ADeletionIsPacedByFiles) {
    ProgressMeter meter;
    const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    meter.Start(start, ProgressMeter::Pace::Files);
    for (int i = 0; i < 20; ++i) meter.FileDone(0);
    // 20 files of 80 in 10 s: a quarter done, 2 files a second, 30 s left;
    // the bytes the target holds do not hold the share back.
    const RunProgress known =
        meter.Read(start + std::chrono::seconds(10), {true, 80, 1e9, 0, 0}, 0);
    EXPECT_DOUBLE_EQ(known.fraction, 0.25);
    EXPECT_DOUBLE_EQ(known.filesPerSecond, 2);
    EXPECT_DOUBLE_EQ(known.secondsLeft, 30);
}

}  // namespace
}  // namespace tarnwell::test
