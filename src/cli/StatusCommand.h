#pragma once
// `tarnwell-cli status SETUP.tnw|SETUPS_FOLDER ... [--json] [--max-age HOURS]`:
// how far each setup's target lags behind its source, and when a backup of
// it last ended well.

#include <cstdio>
#include <span>
#include <string>

namespace tarnwell {
class Clock;
class OperationHost;
class SettingsStore;
}  // namespace tarnwell

namespace tarnwell::cli {

// 0 all checked; 1 a setup could not be checked (a folder missing, files that
// could not be compared); 3 (before 1) a last good backup older than
// --max-age or none; 2 (before all) bad usage, a setup file that cannot be
// read or a folder without setups.
int RunStatusCommand(std::span<const std::string> arguments, std::FILE* out, std::FILE* err,
                     OperationHost& host, Clock& clock, SettingsStore& store);

}  // namespace tarnwell::cli
