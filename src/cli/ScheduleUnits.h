#pragma once
// The systemd user units of a scheduled backup: a oneshot service that runs
// `tarnwell-cli backup-modified` on one setup file, and a timer with
// Persistent=true, so a run missed while the machine was off happens at the
// next start. Everything taken from outside (paths, names) is escaped so that
// no blank, quote, "%", "$" or "\" changes what the unit runs.

#include <optional>
#include <string>

namespace tarnwell::cli {

// The timer's calendar: --daily HH:MM, --weekly DAY HH:MM or --hourly.
// Nothing, with `error`, for a time or day that is not one.
std::optional<std::string> DailyCalendar(const std::string& time, std::string& error);
std::optional<std::string> WeeklyCalendar(const std::string& day, const std::string& time,
                                          std::string& error);
inline constexpr const char* kHourlyCalendar = "*-*-* *:00:00";

// The unit name (without ".service"/".timer") for a setup file's full path:
// "tarnwell-", the file's name made safe, and a hash of the whole path, so
// two setups of the same name in different folders get units of their own.
std::string ScheduleUnitName(const std::string& setupPath);
inline constexpr const char* kScheduleUnitPrefix = "tarnwell-";

// One word of an ExecStart= line: double-quoted, with "\", '"' and bytes
// outside printable ASCII as C escapes, "%" as "%%" and "$" as "$$".
std::string ExecWord(const std::string& word);

// A text for Description= or a comment: "%" doubled; control characters,
// "\" and bytes that are not valid UTF-8 written as C escapes (so the line
// stays one line of valid UTF-8).
std::string PlainUnitText(const std::string& text);

std::string ServiceUnitText(const std::string& cliPath, const std::string& setupPath);
std::string TimerUnitText(const std::string& setupPath, const std::string& calendar,
                          const std::string& unitName);

// The comment of the timer that names its setup file, and how it begins.
inline constexpr const char* kSetupComment = "# Setup file: ";

}  // namespace tarnwell::cli
