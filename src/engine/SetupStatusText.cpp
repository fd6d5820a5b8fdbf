/*
 * Turns a SetupStatus into words for a person: the local time and age of the last good backup, and
 * a one-line summary of the check's figures or of why there are none.
 */
#include "engine/SetupStatusText.h"

#include "report/SizeFormat.h"

namespace tarnwell {
namespace {

std::string LocalTimeText(std::time_t when) {
    std::tm local{};
    // localtime_r fills a buffer of the caller's, so several threads can format times at once.
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Ages are cut down, not rounded: 0.5 h gives "less than an hour ago", 47.9 h gives "47 h ago", 75
// h gives "3 days ago".
std::string AgeText(std::time_t when, std::time_t now) {
    const double hours = AgeHours(when, now);
    if (hours < 1) return "less than an hour ago";
    if (hours < 48) return std::to_string(static_cast<long>(hours)) + " h ago";
    return std::to_string(static_cast<long>(hours / 24)) + " days ago";
}

std::string FiguresSummary(const SetupStatus& status) {
    // An unchecked status shows only its problem; its zero counts are not shown as "up to date".
    if (!status.checked) return "not checked: " + status.problem;
    std::string text;
    if (status.notBackedUp == 0 && status.modified == 0) {
        text = "up to date";
    } else {
        text = std::to_string(status.notBackedUp) + " file" + Plural(status.notBackedUp) +
               " not backed up, " + std::to_string(status.modified) + " modified (" +
               FormatSizeShortGB(status.bytesToCopy, 1) + ")";
    }
    if (!status.problem.empty()) text += "; " + status.problem;
    return text;
}

}  // namespace

double AgeHours(std::time_t when, std::time_t now) {
    // A `when` after `now` gives a negative age, which AgeText shows as "less than an hour ago".
    return static_cast<double>(now - when) / 3600.0;
}

std::string LastGoodBackupText(const SetupStatus& status, std::time_t now) {
    if (!status.lastGoodBackup) return "last good backup never";
    return "last good backup " + LocalTimeText(*status.lastGoodBackup) + " (" +
           AgeText(*status.lastGoodBackup, now) + ")";
}

std::string SetupStatusSummary(const SetupStatus& status, std::time_t now) {
    if (!status.readable) return "cannot be read: " + status.problem;
    // Figures come first, then the last good backup; an unreadable file shows neither.
    return FiguresSummary(status) + " \u00b7 " + LastGoodBackupText(status, now);
}

}  // namespace tarnwell
