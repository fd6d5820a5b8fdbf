/*
 * Tests ParseCommandLine. A bad command line returns no options and sets the error text to an
 * exact message. A good one fills in the operation kind, the setup files, the report file and
 * mode, the delete flags, and help or version.
 */
#include <gtest/gtest.h>

#include "cli/CliOptions.h"

namespace tarnwell::cli {
namespace {

struct BadUsage {
    std::vector<std::string> arguments;
    std::string error;
};

TEST(CliOptions, RejectsBadUsageWithAReason) {
    // Each case pairs a command line with its exact message. --wipe without --yes is refused for
    // delete, and --wipe or --yes is refused with any other command.
    const BadUsage cases[] = {
        {{}, "no command given"},
        {{"backup-all"}, "no setup file given"},
        {{"copy", "a.tnw"}, "unknown command 'copy'"},
        {{"check", "a.tnw", "--report"}, "--report needs a value"},
        {{"check", "a.tnw", "--report-mode", "sometimes"}, "unknown report mode 'sometimes'"},
        {{"check", "a.tnw", "--fast"}, "unknown option '--fast'"},
        {{"delete", "a.tnw", "--wipe"},
         "delete removes the files in the target folder for good; add --yes to confirm"},
        {{"backup-all", "a.tnw", "--wipe"}, "--wipe and --yes go with the delete command only"},
        {{"check", "a.tnw", "--yes"}, "--wipe and --yes go with the delete command only"},
    };
    for (const auto& [arguments, expected] : cases) {
        // The error string is made fresh for each case, so a message left over from an earlier
        // case cannot make a later one pass.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(arguments, error).has_value()) << expected;
        EXPECT_EQ(error, expected);
    }
}

TEST(CliOptions, ReadsCommandSetupsAndReportOptions) {
    std::string error;
    // Setup files and options may be mixed: b.tnw, after --report r.txt, still counts as a setup
    // file.
    const auto options = ParseCommandLine(
        {"backup-modified", "a.tnw", "--report", "r.txt", "b.tnw", "--report-mode", "overwrite"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->kind, OperationKind::BackupModifiedFiles);
    EXPECT_EQ(options->setupFiles, (std::vector<std::string>{"a.tnw", "b.tnw"}));
    EXPECT_EQ(options->reportFile, "r.txt");
    EXPECT_EQ(options->reportMode, ReportMode::Overwrite);
}

TEST(CliOptions, ReadsDeleteWithItsConfirmationAndWipe) {
    std::string error;
    // Flags may come before and after the setup file.
    const auto options = ParseCommandLine({"delete", "--yes", "a.tnw", "--wipe"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->kind, OperationKind::DeleteTargetFiles);
    EXPECT_EQ(options->setupFiles, std::vector<std::string>{"a.tnw"});
    EXPECT_TRUE(options->wipe);
    // wipe stays false when only --yes is given.
    EXPECT_FALSE(ParseCommandLine({"delete", "a.tnw", "--yes"}, error)->wipe);
}

TEST(CliOptions, HelpAndVersionNeedNothingElse) {
    std::string error;
    // --help and --version each parse alone, with no command or setup file.
    EXPECT_TRUE(ParseCommandLine({"--help"}, error)->help);
    EXPECT_TRUE(ParseCommandLine({"--version"}, error)->version);
}

}  // namespace
}  // namespace tarnwell::cli
