/*
 * Builds the text of the two systemd units and the pieces that go into them. The calendar builders
 * check a clock time and a weekday and turn them into OnCalendar values. ScheduleUnitName turns a
 * setup path into a unit name that stays the same for the same path. ExecWord and PlainUnitText
 * escape outside text for an ExecStart= word and for descriptions and comments. ServiceUnitText
 * and TimerUnitText put these together, and the timer's setup comment is the line that the
 * schedules listing reads back.
 */
#include "cli/ScheduleUnits.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tarnwell::cli {
namespace {

// Parallel to kDayNames: index i of each names the same day, and kDays holds the form written into
// the calendar.
constexpr std::array<const char*, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 7> kDayNames = {"monday", "tuesday",  "wednesday", "thursday",
                                                  "friday", "saturday", "sunday"};
// The longest file stem kept in a unit name, so a name is at most 9 + 32 + 1 + 8 = 50 characters.
constexpr std::size_t kMaxNameChars = 32;

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "H:MM" or "HH:MM" on the 24-hour clock, as "HH:MM:00".
std::optional<std::string> ClockTime(const std::string& time, std::string& error) {
    const auto colon = time.find(':');
    const std::string hours = time.substr(0, colon);
    const std::string minutes = colon == std::string::npos ? "" : time.substr(colon + 1);
    // Examples: "7:05" gives "07:05:00"; "24:00", "7:5", "12:30:00" and "1200" fail. Both parts
    // are checked to be digits of the right length before std::stoi runs, so it cannot throw.
    if (colon == std::string::npos || !AllDigits(hours) || hours.size() > 2 ||
        !AllDigits(minutes) || minutes.size() != 2 || std::stoi(hours) > 23 ||
        std::stoi(minutes) > 59) {
        error = "'" + time + "' is not a time of day (HH:MM, 00:00 to 23:59)";
        return std::nullopt;
    }
    return (hours.size() == 1 ? "0" + hours : hours) + ":" + minutes + ":00";
}

std::string Escaped(unsigned char byte) {
    char text[8];
    // Four characters and the terminator, so byte 0x1b becomes \x1b and fits the buffer.
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

std::uint32_t PathHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

std::optional<std::string> DailyCalendar(const std::string& time, std::string& error) {
    const auto clock = ClockTime(time, error);
    if (!clock) return std::nullopt;
    // For "7:05" this gives "*-*-* 07:05:00": every day at that time.
    return "*-*-* " + *clock;
}

std::optional<std::string> WeeklyCalendar(const std::string& day, const std::string& time,
                                          std::string& error) {
    // The day matches without regard to case in either form, so "TUE", "tue" and "Tuesday" all
    // give "Tue *-*-* HH:MM:00". A bad day is reported before the time is looked at.
    const std::string lower = ToLowerCase(day);
    for (std::size_t i = 0; i < kDays.size(); ++i) {
        if (lower != ToLowerCase(kDays[i]) && lower != kDayNames[i]) continue;
        const auto clock = ClockTime(time, error);
        if (!clock) return std::nullopt;
        return std::string(kDays[i]) + " *-*-* " + *clock;
    }
    error = "'" + day + "' is not a day of the week (Mon to Sun, or its full name)";
    return std::nullopt;
}

std::string ScheduleUnitName(const std::string& setupPath) {
    // stem() drops the last extension. For example, "/home/u/My Docs.tnw" gives "My Docs", then
    // "My_Docs", and the name "tarnwell-My_Docs-" followed by eight hex digits of the full path's
    // hash. Cutting comes before replacing, and each byte of a non-ASCII character becomes its own
    // "_".
    std::string stem = std::filesystem::path(setupPath).stem().string();
    if (stem.size() > kMaxNameChars) stem.resize(kMaxNameChars);
    for (char& c : stem) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!safe) c = '_';
    }
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", PathHash(setupPath));
    return kScheduleUnitPrefix + stem + "-" + hash;
}

std::string ExecWord(const std::string& word) {
    std::string quoted = "\"";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        // For example, the path /opt/a b/x$ becomes "/opt/a b/x$$": blanks stay inside the quotes,
        // and each byte of a non-ASCII character becomes its own escape.
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (c == '%' || c == '$') {
            quoted += c;
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            quoted += Escaped(byte);
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string PlainUnitText(const std::string& text) {
    std::string plain;
    for (std::size_t pos = 0; pos < text.size();) {
        // Decodes one character at pos. A valid one is copied whole, while "%" is doubled and "\",
        // control bytes, DEL and a byte that starts no valid character are escaped by that byte.
        const utf8::Character character = utf8::DecodeAt(text, pos);
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte == '%') {
            plain += "%%";
        } else if (character.codePoint == utf8::kInvalid || byte == '\\' || byte < 0x20 ||
                   byte == 0x7f) {
            plain += Escaped(byte);
        } else {
            plain.append(text, pos, character.length);
        }
        pos += character.length;
    }
    return plain;
}

std::string ServiceUnitText(const std::string& cliPath, const std::string& setupPath) {
    // ExecStart runs tarnwell-cli with backup-modified and the setup's full path, each quoted as
    // its own word.
    return "# Written by tarnwell-cli schedule; removed by tarnwell-cli unschedule.\n"
           "[Unit]\n"
           "Description=Tarnwell backup of new and modified files of " +
           PlainUnitText(setupPath) +
           "\n\n"
           "[Service]\n"
           "Type=oneshot\n"
           "ExecStart=" +
           ExecWord(cliPath) + " " + ExecWord("backup-modified") + " " + ExecWord(setupPath) +
           "\n";
}

std::string TimerUnitText(const std::string& setupPath, const std::string& calendar,
                          const std::string& unitName) {
    // The setup comment follows the first comment line, and ListSchedules finds it by its start.
    // The calendar goes in unescaped because Schedule takes it only from the calendar builders.
    // WantedBy=timers.target matches the timers.target.wants link that enabling creates.
    return "# Written by tarnwell-cli schedule; removed by tarnwell-cli unschedule.\n" +
           std::string(kSetupComment) + PlainUnitText(setupPath) +
           "\n"
           "[Unit]\n"
           "Description=Scheduled Tarnwell backup of " +
           PlainUnitText(setupPath) +
           "\n\n"
           "[Timer]\n"
           "OnCalendar=" +
           calendar +
           "\n"
           "Persistent=true\n"
           "Unit=" +
           unitName +
           ".service\n\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

}  // namespace tarnwell::cli
