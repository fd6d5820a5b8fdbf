#include <gtest/gtest.h>

#include "cli/CliOptions.h"

namespace tarnwell::cli {
namespace {

struct BadUsage {
    std::vector<std::string> arguments;
    std::string error;
};

TEST(CliOptions, RejectsBadUsageWithAReason) {
    const BadUsage cases[] = {
        {{}, "no command given"},
        {{"backup-all"}, "no setup file given"},
        {{"copy", "a.tnw"}, "unknown command 'copy'"},
        {{"check", "a.tnw", "--report"}, "--report needs a value"},
        {{"check", "a.tnw", "--report-mode", "sometimes"}, "unknown report mode 'sometimes'"},
        {{"check", "a.tnw", "--fast"}, "unknown option '--fast'"},
    };
    for (const auto& [arguments, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(arguments, error).has_value()) << expected;
        EXPECT_EQ(error, expected);
    }
}

TEST(CliOptions, ReadsCommandSetupsAndReportOptions) {
    std::string error;
    const auto options = ParseCommandLine(
        {"backup-modified", "a.tnw", "--report", "r.txt", "b.tnw", "--report-mode", "overwrite"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->kind, OperationKind::BackupModifiedFiles);
    EXPECT_EQ(options->setupFiles, (std::vector<std::string>{"a.tnw", "b.tnw"}));
    EXPECT_EQ(options->reportFile, "r.txt");
    EXPECT_EQ(options->reportMode, ReportMode::Overwrite);
}

TEST(CliOptions, HelpAndVersionNeedNothingElse) {
    std::string error;
    EXPECT_TRUE(ParseCommandLine({"--help"}, error)->help);
    EXPECT_TRUE(ParseCommandLine({"--version"}, error)->version);
}

}  // namespace
}  // namespace tarnwell::cli
