/*
 * Turns each setup's SetupStatus into either one text line for a person or one object of a JSON
 * array for scripts. StatusLine and StatusObject both call IsStale with the same `now` and
 * optional age limit, so the line's "TOO OLD" and the JSON "stale" field agree. In JSON, a value
 * that is not known becomes null rather than a made-up number: source and target when the setup
 * could not be read, counts when it was not checked, and time and age when there is no last good
 * backup. Every text value passes through JsonString.
 */
#include "cli/StatusOutput.h"

#include <cstdio>

#include "engine/SetupStatusText.h"
#include "report/NumberFormat.h"
#include "util/Utf8.h"

namespace tarnwell::cli {
namespace {

// Always UTC with a trailing "Z"; for example 0 gives "1970-01-01T00:00:00Z", 20 characters, which
// fits the 32-byte buffer.
std::string UtcTimeText(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string FiguresText(const SetupStatus& status) {
    // An unchecked setup has no figures worth showing, only the reason.
    if (!status.checked) return "not checked: " + status.problem;
    std::string text = std::to_string(status.notBackedUp) + " files not backed up, " +
                       std::to_string(status.modified) + " modified, " +
                       FormatNumber(status.bytesToCopy, 0) + " bytes to copy";
    // A checked setup can still carry a problem, which is added after the figures in parentheses.
    if (!status.problem.empty()) text += " (" + status.problem + ")";
    return text;
}

// Fixed decimals with no grouping; for example 5.5 with 2 decimals gives "5.50", and with 0
// decimals gives a whole number.
std::string JsonNumber(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// `json` is built before the call even when it is not used, so callers must not pass anything that
// is invalid when `present` is false.
std::string JsonOrNull(bool present, const std::string& json) {
    return present ? json : "null";
}

std::string StatusObject(const SetupStatus& status, std::time_t now,
                         std::optional<double> maxAgeSeconds) {
    const bool last = status.lastGoodBackup.has_value();
    std::string json = "{";
    json += "\"setup\": " + JsonString(status.setupFile);
    json += ", \"name\": " + JsonString(status.name);
    json += ", \"source\": " + JsonOrNull(status.readable, JsonString(status.source));
    json += ", \"target\": " + JsonOrNull(status.readable, JsonString(status.target));
    json += ", \"checked\": " + std::string(status.checked ? "true" : "false");
    json += ", \"not_backed_up_files\": " +
            JsonOrNull(status.checked, std::to_string(status.notBackedUp));
    json += ", \"modified_files\": " + JsonOrNull(status.checked, std::to_string(status.modified));
    json += ", \"bytes_to_copy\": " + JsonOrNull(status.checked, JsonNumber(status.bytesToCopy, 0));
    // The inner test keeps an empty lastGoodBackup from being dereferenced, because JsonOrNull's
    // argument is evaluated either way.
    json += ", \"last_good_backup\": " +
            JsonOrNull(last, last ? JsonString(UtcTimeText(*status.lastGoodBackup)) : "");
    json += ", \"age_hours\": " +
            JsonOrNull(last, last ? JsonNumber(AgeHours(*status.lastGoodBackup, now), 2) : "");
    json += ", \"stale\": " + std::string(IsStale(status, now, maxAgeSeconds) ? "true" : "false");
    json += ", \"problem\": " + JsonOrNull(!status.problem.empty(), JsonString(status.problem));
    return json + "}";
}

}  // namespace

// Without a limit nothing is stale. With a limit, a missing backup is stale, and otherwise the age
// must be strictly greater: with a limit of 86400 s, an age of 86400 s is fresh and 86401 s is
// stale.
bool IsStale(const SetupStatus& status, std::time_t now, std::optional<double> maxAgeSeconds) {
    if (!maxAgeSeconds) return false;
    return !status.lastGoodBackup ||
           static_cast<double>(now - *status.lastGoodBackup) > *maxAgeSeconds;
}

std::string StatusLine(const SetupStatus& status, std::time_t now,
                       std::optional<double> maxAgeSeconds) {
    // Without a readable setup there is no target or figures, only where the file is and why it
    // failed.
    if (!status.readable) return status.name + ": " + status.setupFile + ": " + status.problem;
    std::string line = status.name + ": target " + status.target + "; " + FiguresText(status) +
                       "; " + LastGoodBackupText(status, now);
    if (IsStale(status, now, maxAgeSeconds)) line += "; TOO OLD";
    return line;
}

std::string StatusJson(const std::vector<SetupStatus>& statuses, std::time_t now,
                       std::optional<double> maxAgeSeconds) {
    std::string json = "[";
    // Each object goes on its own line, indented two spaces, with commas between them; two
    // statuses give "[\n  {..},\n  {..}\n]\n", and none gives "[]\n".
    for (std::size_t i = 0; i < statuses.size(); ++i)
        json += (i == 0 ? "\n  " : ",\n  ") + StatusObject(statuses[i], now, maxAgeSeconds);
    return json + (statuses.empty() ? "]\n" : "\n]\n");
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    // The loop only ever moves on by the decoded character's length, so each step handles one
    // whole character.
    for (std::size_t pos = 0; pos < text.size();) {
        const utf8::Character character = utf8::DecodeAt(text, pos);
        const char32_t code = character.codePoint;
        if (code == utf8::kInvalid) {
            json += "\\ufffd";
        } else if (code == '"' || code == '\\') {
            json += '\\';
            json += static_cast<char>(code);
        } else if (code < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
            json += escape;
        } else {
            // Valid characters from 0x20 up, including multi-byte ones, are copied as their
            // original bytes.
            json.append(text, pos, character.length);
        }
        pos += character.length;
    }
    return json + "\"";
}

}  // namespace tarnwell::cli
