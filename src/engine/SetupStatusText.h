#pragma once
// A setup's status in words: the last good backup as the command line's
// status line and the multiple-backup window both give it, and the window's
// short summary of the figures.

#include <ctime>
#include <string>

#include "engine/SetupStatus.h"

namespace tarnwell {

// Hours from `when` to `now`.
double AgeHours(std::time_t when, std::time_t now);

// "last good backup 2026-12-12 21:04 (3 h ago)" in local time, or "last good
// backup never".
std::string LastGoodBackupText(const SetupStatus& status, std::time_t now);

// One line for a person: "3 files not backed up, 1 modified (2.5 MB)" (the
// size of what a backup would copy) or "up to date", and the check's problem
// when it has one, or "not checked: " and why; then " · " and the last good
// backup. A setup file that cannot be read gives "cannot be read: " and why.
std::string SetupStatusSummary(const SetupStatus& status, std::time_t now);

}  // namespace tarnwell
