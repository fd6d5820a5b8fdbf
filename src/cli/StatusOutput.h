#pragma once
// How `tarnwell-cli status` prints its figures: one line per setup for a
// person, or a JSON array for scripts.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/SetupStatus.h"

namespace tarnwell::cli {

// `maxAgeSeconds`, when given, marks the setups whose last good backup is
// older or missing ("stale").
bool IsStale(const SetupStatus& status, std::time_t now, std::optional<double> maxAgeSeconds);

std::string StatusLine(const SetupStatus& status, std::time_t now,
                       std::optional<double> maxAgeSeconds);

std::string StatusJson(const std::vector<SetupStatus>& statuses, std::time_t now,
                       std::optional<double> maxAgeSeconds);

// A JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
std::string JsonString(const std::string& text);

}  // namespace tarnwell::cli
