/*
 * Tests LoadOperationFile, which reads a setup file line by line into a Setup and reports to a
 * SetupLoadHost. The fixture builds a real source folder with subfolders Mail and Photos/2020,
 * plus a target folder. It writes setup files from a 16-line head followed by subfolder names and
 * an extension line. Results are checked through the returned code and description, the Setup
 * fields, and what RecordingLoadHost recorded: messages, target questions, shown folder indexes
 * and the multiple-backup offer. With multipleBackup set, reading errors come back as the negated
 * sum of kMultipleBackupCodeBase and their code.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "RecordingLoadHost.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "support/TempTree.h"

namespace tarnwell::test {
namespace {

// A source with subfolders Mail (empty) and Photos (with one subfolder), and
// a target, all on disk; lines of setup files around them.
class SetupFileReadTest : public ::testing::Test {
  protected:
    // The folders end in a slash, as the setup lines carry them. A non-empty setups folder keeps
    // the multiple-backup offer from firing.
    void SetUp() override {
        source = tree.MakeFolder("Data") + "/";
        target = tree.MakeFolder("Bak") + "/";
        tree.MakeFolder("Data/Mail");
        tree.MakeFolder("Data/Photos/2020");
        host.setupsFolder = "/home/u/setups/";
    }

    // Lines 1 to 16 of a setup with the given count line, before any names.
    std::vector<std::string> Head(const std::string& count) const {
        return {source, target, " 1 ", " 0 ",       " 1 ",
                " 0 ",  " 0 ",  " 1 ", " 2 ",       " 3 ",
                " 0 ",  " 1 ",  " 0 ", "cache,tmp", "/home/u/report.txt",
                count};
    }

    // Every line, the last one included, is followed by lineEnd. The file is always test.tnw, so
    // each call replaces the previous one.
    std::string WriteLines(const std::vector<std::string>& lines,
                           const std::string& lineEnd = "\r\n") {
        std::string text;
        for (const std::string& line : lines) text += line + lineEnd;
        return tree.WriteFile("test.tnw", text);
    }

    SetupLoadResult Load(const std::vector<std::string>& lines, bool multipleBackup = false) {
        return LoadOperationFile(WriteLines(lines), setup, host, multipleBackup);
    }

    // The head is taken by value, so the caller's vector is left as it was.
    static std::vector<std::string> With(std::vector<std::string> lines,
                                         std::initializer_list<std::string> more) {
        lines.insert(lines.end(), more);
        return lines;
    }

    TempTree tree;
    std::string source;
    std::string target;
    tarnwell::Setup setup;
    RecordingLoadHost host;
};

TEST_F(SetupFileReadTest, ReadsEveryLine) {
    const SetupLoadResult result = Load(With(Head(" 2 "), {"Mail", "Photos", "jp?g"}));
    EXPECT_EQ(result.code, kSetupLoaded);
    EXPECT_EQ(result.errDescription, "");
    EXPECT_EQ(setup.SourceFolder, source);
    EXPECT_EQ(setup.TargetFolder, target);
    EXPECT_EQ(setup.SuppressDetailedReports, 1);
    EXPECT_EQ(setup.SaveSetupOnQuit, 0);
    EXPECT_EQ(setup.WarnIfEarlier, 1);
    EXPECT_EQ(setup.IncludeSubfolders, 1);
    EXPECT_EQ(setup.PercentIndex, 2);
    EXPECT_EQ(setup.ModifiedSinceIndex, 3);
    EXPECT_EQ(setup.PauseAfterFirstDelete, 1);
    EXPECT_EQ(setup.ExcludedFilepaths, "cache,tmp");
    EXPECT_EQ(setup.ReportFile, "/home/u/report.txt");
    EXPECT_EQ(setup.IncludedSubfolders, (std::vector<std::string>{"Mail", "Photos"}));
    EXPECT_EQ(setup.FileExtension, "jp?g");
    // Photos holds 2020, so an included subfolder has subfolders of its own.
    EXPECT_TRUE(result.includedSubfolderHasSubfolders);
    EXPECT_EQ(host.shownIncludedFolders, std::vector<int>{0});
}

TEST_F(SetupFileReadTest, LineFeedsAloneWorkToo) {
    const std::vector<std::string> lines = With(Head(" 1 "), {"Mail", "txt"});
    const std::string path = WriteLines(lines, "\n");
    EXPECT_EQ(LoadOperationFile(path, setup, host).code, kSetupLoaded);
    tarnwell::Setup viaCrLf;
    LoadOperationFile(WriteLines(lines), viaCrLf, host);
    // Comparing the formatted text checks every field at once for both line endings.
    EXPECT_EQ(FormatSetupFile(setup), FormatSetupFile(viaCrLf));
    EXPECT_EQ(setup.FileExtension, "txt");
}

TEST_F(SetupFileReadTest, EarlyEndKeepsWhatWasRead) {
    const SetupLoadResult result = Load(With(Head(" 1 "), {"Mail"}));  // no extension line
    EXPECT_EQ(result.code, kSetupFileEndedEarly);
    EXPECT_EQ(setup.SourceFolder, source);
    EXPECT_EQ(setup.PercentIndex, 2);
    EXPECT_EQ(setup.ReportFile, "/home/u/report.txt");
    EXPECT_EQ(setup.IncludedSubfolders, std::vector<std::string>{"Mail"});
    EXPECT_EQ(setup.FileExtension, "");
    // Mail has no subfolders, so the flag stays false.
    EXPECT_FALSE(result.includedSubfolderHasSubfolders);
    EXPECT_EQ(host.shownIncludedFolders, std::vector<int>{0});
}

TEST_F(SetupFileReadTest, ShortListTakesTheExtensionLineAsAName) {
    // A count of 3 with two names: the extension line is read as the third
    // name, then the file has ended.
    EXPECT_EQ(Load(With(Head(" 3 "), {"Mail", "Photos", "doc"})).code, kSetupFileEndedEarly);
    // The name doc is dropped because Data/doc does not exist yet.
    EXPECT_EQ(setup.IncludedSubfolders, (std::vector<std::string>{"Mail", "Photos"}));
    EXPECT_EQ(setup.FileExtension, "");

    tree.MakeFolder("Data/doc");  // now the "extension" names a folder that exists
    EXPECT_EQ(Load(With(Head(" 3 "), {"Mail", "Photos", "doc"})).code, kSetupFileEndedEarly);
    EXPECT_EQ(setup.IncludedSubfolders, (std::vector<std::string>{"Mail", "Photos", "doc"}));
}

TEST_F(SetupFileReadTest, NegativeCountMeansNoNames) {
    // A count below zero reads no names, so doc is taken as the extension and the shown index is
    // -1.
    EXPECT_EQ(Load(With(Head("-4 "), {"doc"})).code, kSetupLoaded);
    EXPECT_TRUE(setup.IncludedSubfolders.empty());
    EXPECT_EQ(setup.FileExtension, "doc");
    EXPECT_EQ(host.shownIncludedFolders, std::vector<int>{-1});
}

TEST_F(SetupFileReadTest, LoadingStartsFromAResetSetup) {
    setup.FileExtension = "old";
    setup.WarnIfSmaller = 1;
    setup.IncludedSubfolders = {"Old"};
    // With only two lines the load stops early, and every field the file did not reach holds its
    // default rather than its old value.
    EXPECT_EQ(Load({source, target}).code, kSetupFileEndedEarly);
    EXPECT_EQ(setup.FileExtension, "");
    EXPECT_EQ(setup.WarnIfSmaller, 0);
    EXPECT_TRUE(setup.IncludedSubfolders.empty());
}

struct NumberCase {
    int line;  // 3 to 13, or 16 for the count
    const char* text;
    std::int16_t code;
};

class NumberLineTest : public SetupFileReadTest,
                       public ::testing::WithParamInterface<NumberCase> {};

// A number that cannot be read or is out of range stops the load; the lines
// before it keep their values, the one in error and all after keep defaults.
TEST_P(NumberLineTest, AcceptsOrStopsAtTheLine) {
    const NumberCase& c = GetParam();
    std::vector<std::string> lines = With(Head(" 1 "), {"Mail", "doc"});
    lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    const SetupLoadResult result = Load(lines);
    EXPECT_EQ(result.code, c.code) << "line " << c.line << " \"" << c.text << "\"";
    EXPECT_EQ(setup.SourceFolder, source);
    EXPECT_EQ(setup.SuppressDetailedReports, 1);
    if (c.code != kSetupLoaded) {
        EXPECT_EQ(result.errDescription, SetupFileErrorText(c.code));
        EXPECT_EQ(setup.FileExtension, "");
        EXPECT_TRUE(setup.IncludedSubfolders.empty());
    }
    if (c.code != kSetupLoaded && c.line <= 9) {
        EXPECT_EQ(setup.PercentIndex, 4);
        EXPECT_EQ(setup.ReportFile, "");
    }
}

// Check values 0 to 2 are accepted, percent indexes run from -1 to 8, and modified-since indexes
// go up to 4. Text that is not one whole 16-bit integer, such as 99999, is a type mismatch rather
// than an invalid value.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberLineTest,
    ::testing::Values(
        NumberCase{4, " 5 ", kSetupInvalidValue},  // a check value of 5
        NumberCase{4, "-1 ", kSetupInvalidValue},
        NumberCase{4, " 2 ", kSetupLoaded},  // greyed: accepted
        NumberCase{4, "", kSetupLoaded},     // empty reads as 0
        NumberCase{4, "1", kSetupLoaded}, NumberCase{4, "\t+1\t", kSetupLoaded},
        NumberCase{4, " x ", kSetupTypeMismatch}, NumberCase{4, " 1.5 ", kSetupTypeMismatch},
        NumberCase{4, " 1 1 ", kSetupTypeMismatch},
        NumberCase{4, " 99999 ", kSetupTypeMismatch},  // beyond 16 bits
        NumberCase{9, " 8 ", kSetupLoaded},            // "90%"
        NumberCase{9, "-1 ", kSetupLoaded},            // no percentage
        NumberCase{9, " 9 ", kSetupInvalidValue}, NumberCase{9, "-2 ", kSetupInvalidValue},
        NumberCase{10, " 4 ", kSetupLoaded}, NumberCase{10, " 5 ", kSetupInvalidValue},
        NumberCase{13, " 3 ", kSetupInvalidValue}, NumberCase{16, " one ", kSetupTypeMismatch}));

TEST_F(SetupFileReadTest, CheckValueFiveOnLineFourKeepsLinesOneToThree) {
    std::vector<std::string> lines = With(Head(" 0 "), {"doc"});
    lines[3] = " 5 ";
    // In a normal load, a bad value gives a positive code.
    EXPECT_GT(Load(lines).code, 0);
    EXPECT_EQ(setup.SourceFolder, source);
    EXPECT_EQ(setup.TargetFolder, target);
    EXPECT_EQ(setup.SuppressDetailedReports, 1);
    EXPECT_EQ(setup.SaveSetupOnQuit, 0);
    EXPECT_EQ(setup.WarnIfEarlier, 0);  // line 5 is never reached
}

TEST_F(SetupFileReadTest, FilesThatCannotBeRead) {
    // A missing file or a missing parent folder gives not-found, while a folder given as the file
    // gives an access error.
    EXPECT_EQ(LoadOperationFile(tree.Path("none.tnw"), setup, host).code, kSetupFileNotFound);
    EXPECT_EQ(LoadOperationFile(tree.Path("none/x.tnw"), setup, host).code, kSetupFileNotFound);
    EXPECT_EQ(LoadOperationFile(source, setup, host).code, kSetupFileAccessError);

    const SetupLoadResult result = LoadOperationFile(tree.Path("none.tnw"), setup, host, true);
    // With multipleBackup the code becomes the negated sum of the base and the reading code, while
    // the description stays the plain error text.
    EXPECT_EQ(result.code, -(kMultipleBackupCodeBase + kSetupFileNotFound));
    EXPECT_EQ(result.errDescription, SetupFileErrorText(kSetupFileNotFound));
    EXPECT_FALSE(result.errDescription.empty());
    // Reading failures still end with the window reactions.
    EXPECT_EQ(host.shownIncludedFolders, (std::vector<int>{-1, -1, -1, -1}));
}

// Every line is read with a bound: a line at the bound (its CR LF aside) is
// taken, one byte more stops the load, and a line of 40 MB is refused after
// its first 64 KiB without being held whole.
TEST_F(SetupFileReadTest, OverlongLineIsALoadErrorThatHoldsNoMemory) {
    const std::string atBound(kMaxSetupLineBytes, ',');
    // The baseline file, with an empty extension line, must load before the bound is tried.
    EXPECT_EQ(Load(With(Head(" 0 "), {""})).code, kSetupLoaded);
    auto lines = With(Head(" 0 "), {""});
    lines[13] = atBound;
    EXPECT_EQ(Load(lines).code, kSetupLoaded);
    EXPECT_EQ(setup.ExcludedFilepaths, atBound);
    // One more comma exceeds the bound by a single byte.
    lines[13] = atBound + ",";
    const SetupLoadResult overBound = Load(lines);
    EXPECT_EQ(overBound.code, kSetupLineTooLong);
    EXPECT_EQ(overBound.errDescription, "A line of the setup file is longer than 64 KiB");
    EXPECT_EQ(setup.ExcludedFilepaths, "") << "no part of the refused line is kept";
    EXPECT_EQ(setup.SourceFolder, source) << "the lines before it are";

    // 40 MB of commas on the first line, written in pieces.
    const std::string path = tree.WriteFile("huge.tnw", "");
    {
        // The file is written in forty 1 MiB pieces, so the test itself never holds 40 MB.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        const std::string piece(1 << 20, ',');
        for (int i = 0; i < 40; ++i) std::fwrite(piece.data(), 1, piece.size(), file);
        std::fputs("\r\n", file);
        std::fclose(file);
    }
    // ru_maxrss is the peak resident size, in KiB on Linux, so the difference bounds how far the
    // load raised the peak: under 8 MiB.
    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    // Because this is loaded in multiple-backup mode, the code is the shifted line-too-long code.
    const SetupLoadResult huge = LoadOperationFile(path, setup, host, true);
    const auto took = std::chrono::steady_clock::now() - start;
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(huge.code, -(kMultipleBackupCodeBase + kSetupLineTooLong));
    EXPECT_EQ(huge.errDescription, SetupFileErrorText(kSetupLineTooLong));
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 8 * 1024) << "KiB more at the peak";
}

TEST_F(SetupFileReadTest, SubfolderNamesThatLeaveTheSourceAreDropped) {
    // The seven names are .., ., the empty name, names with a slash, ../Bak and Mail; all but Mail
    // are dropped, and doc is still read as the extension.
    const SetupLoadResult result =
        Load(With(Head(" 7 "), {"..", ".", "", "Photos/2020", "../Bak", "Photos/", "Mail", "doc"}));
    EXPECT_EQ(result.code, kSetupLoaded);
    EXPECT_EQ(setup.IncludedSubfolders, std::vector<std::string>{"Mail"});
    EXPECT_FALSE(result.includedSubfolderHasSubfolders);  // Photos was not taken
    EXPECT_EQ(setup.FileExtension, "doc");
}

TEST_F(SetupFileReadTest, SubfoldersThatNoLongerExistAreDroppedSilently) {
    // Three names come before doc, so doc is the extension, and only Photos exists.
    EXPECT_EQ(Load(With(Head(" 3 "), {"Gone", "Photos", "Old", "doc"})).code, kSetupLoaded);
    EXPECT_EQ(setup.IncludedSubfolders, std::vector<std::string>{"Photos"});
    EXPECT_TRUE(host.interaction.shown.empty());
}

TEST_F(SetupFileReadTest, MissingSourceIsEmptiedWithAMessageOnlyOnceReady) {
    std::vector<std::string> lines = With(Head(" 1 "), {"Mail", "doc"});
    const std::string gone = tree.Path("Gone/");
    lines[0] = gone;
    // The same file is loaded once before start-up ends and once after. Both loads empty the
    // source and its names but keep the target and extension.
    for (const bool ready : {false, true}) {
        host.formReady = ready;
        const SetupLoadResult result = Load(lines);
        EXPECT_EQ(result.code, kSetupLoaded);
        EXPECT_EQ(setup.SourceFolder, "");
        EXPECT_TRUE(setup.IncludedSubfolders.empty());
        EXPECT_EQ(setup.TargetFolder, target);
        EXPECT_EQ(setup.FileExtension, "doc");
    }
    ASSERT_EQ(host.interaction.shown.size(), 1u);  // only the load after start-up
    const Message& message = host.interaction.shown[0];
    EXPECT_EQ(message.text, "Source folder " + gone + " does not exist.");
    EXPECT_EQ(message.title, "Error");
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
}

TEST_F(SetupFileReadTest, MissingTargetDependsOnWhoLoads) {
    std::vector<std::string> lines = With(Head(" 1 "), {"Mail", "doc"});
    const std::string gone = tree.Path("Gone/");
    lines[1] = gone;

    host.formReady = false;  // start-up: emptied silently
    EXPECT_EQ(Load(lines).code, kSetupLoaded);
    EXPECT_EQ(setup.TargetFolder, "");
    EXPECT_TRUE(host.targetQuestions.empty());

    host.formReady = true;  // later: the window's question decides
    EXPECT_EQ(Load(lines).code, kSetupLoaded);
    EXPECT_EQ(setup.TargetFolder, gone);
    EXPECT_EQ(host.targetQuestions,
              std::vector<std::string>{"Target folder " + gone + " does not exist."});

    const SetupLoadResult multiple = Load(lines, true);  // multiple backup: a failure
    // The folder error is not shifted by the multiple-backup base: it is -200 either way.
    EXPECT_EQ(multiple.code, kSetupFolderMissing);
    EXPECT_EQ(multiple.code, -200);
    EXPECT_EQ(multiple.errDescription, "Target folder does not exist");
    // In multiple-backup mode no new question is asked and no message is shown.
    EXPECT_EQ(host.targetQuestions.size(), 1u);
    EXPECT_TRUE(host.interaction.shown.empty());
    // The source line is still taken even though the target is missing.
    EXPECT_EQ(setup.SourceFolder, source);
}

TEST_F(SetupFileReadTest, MultipleBackupReportsFailuresInsteadOfShowingThem) {
    std::vector<std::string> lines = With(Head(" 1 "), {"Mail", "doc"});
    lines[8] = " 12 ";
    SetupLoadResult result = Load(lines, true);
    EXPECT_EQ(result.code, -(kMultipleBackupCodeBase + kSetupInvalidValue));
    EXPECT_EQ(result.errDescription, SetupFileErrorText(kSetupInvalidValue));

    result = Load(With(Head(" 1 "), {"Mail"}), true);
    // -262 is the negated sum of the base and the early-end code.
    EXPECT_EQ(result.code, -262);
    EXPECT_EQ(result.errDescription, SetupFileErrorText(kSetupFileEndedEarly));

    // A source that has gone is not a backup to start.
    lines = With(Head(" 1 "), {"Mail", "doc"});
    lines[0] = tree.Path("Gone/");
    result = Load(lines, true);
    EXPECT_EQ(result.code, kSetupFolderMissing);
    EXPECT_EQ(result.errDescription, "Source folder does not exist");
    // The source is emptied as in a normal load, but no message is shown.
    EXPECT_EQ(setup.SourceFolder, "");
    EXPECT_TRUE(host.interaction.shown.empty());
}

TEST_F(SetupFileReadTest, EmptySetupsFolderOffersMultipleBackup) {
    // With a setups folder set, nothing is offered.
    Load(With(Head(" 0 "), {"doc"}));
    EXPECT_EQ(host.multipleBackupShownWithoutFolder, 0);
    host.setupsFolder.clear();
    Load(With(Head(" 0 "), {"doc"}));
    // A load that finds no file makes the offer too, so two loads give a count of 2.
    LoadOperationFile(tree.Path("none.tnw"), setup, host);
    EXPECT_EQ(host.multipleBackupShownWithoutFolder, 2);
}

}  // namespace
}  // namespace tarnwell::test
