/*
 * Runs the status command. It reads --json and --max-age, expands the operands into setup files
 * and checks each in turn. Then it prints either one JSON document or one line per setup. The exit
 * code ranks the results: unreadable setups (2) come before stale ones (3), then any other problem
 * (1), then 0.
 */
#include "cli/StatusCommand.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "cli/CommandArguments.h"
#include "cli/CommandErrors.h"
#include "cli/SetupOperands.h"
#include "cli/StatusOutput.h"
#include "engine/SetupStatus.h"
#include "platform/Clock.h"

namespace tarnwell::cli {
namespace {

// --json takes no value and --max-age takes one.
constexpr OptionForm kStatusOptions[] = {{"--json", 0}, {"--max-age", 1}};

// A positive number of hours, as seconds.
std::optional<double> MaxAgeSeconds(const std::string& text) {
    char* end = nullptr;
    const double hours = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(hours) || hours <= 0) return std::nullopt;
    return hours * 3600.0;
}

}  // namespace

int RunStatusCommand(std::span<const std::string> arguments, std::FILE* out, std::FILE* err,
                     OperationHost& host, Clock& clock, SettingsStore& store) {
    std::string error;
    const auto split = SplitCommandArguments(arguments, kStatusOptions, error);
    if (!split) return UsageFailure(err, error);
    bool json = false;
    std::optional<double> maxAge;
    for (const GivenOption& option : split->options) {
        if (option.name == "--json") {
            json = true;
            continue;
        }
        // With only two option forms, anything not --json is --max-age and carries its one value;
        // given twice, the last value wins.
        maxAge = MaxAgeSeconds(option.values.front());
        if (!maxAge)
            return UsageFailure(err, "--max-age '" + option.values.front() +
                                         "': give a number of hours above 0");
    }
    // Unlike a folder, which is expanded below, an empty operand list is refused at once.
    if (split->operands.empty()) return UsageFailure(err, "no setup file or setups folder given");
    std::vector<std::string> setupFiles;
    if (!ExpandSetupOperands(split->operands, setupFiles, error)) return UsageFailure(err, error);

    std::vector<SetupStatus> statuses;
    for (const std::string& setupFile : setupFiles)
        statuses.push_back(CheckSetupStatus(setupFile, host, clock, store));

    // One time is taken for all setups, so their ages are measured against the same moment.
    const std::time_t now = clock.Now();
    // JSON mode writes one document for all setups. The loop then prints text lines only without
    // --json, but reports unreadable setups on err in both modes.
    if (json) std::fputs(StatusJson(statuses, now, maxAge).c_str(), out);
    bool unreadable = false, stale = false, problem = false;
    for (const SetupStatus& status : statuses) {
        if (!json) std::fprintf(out, "%s\n", StatusLine(status, now, maxAge).c_str());
        if (!status.readable)
            std::fprintf(err, "tarnwell-cli: %s: %s\n", status.setupFile.c_str(),
                         status.problem.c_str());
        unreadable = unreadable || !status.readable;
        stale = stale || IsStale(status, now, maxAge);
        problem = problem || !status.problem.empty();
    }
    // Checked in this order so the more serious result decides the code.
    if (unreadable) return kExitUsage;
    if (stale) return kExitStale;
    return problem ? 1 : 0;
}

}  // namespace tarnwell::cli
