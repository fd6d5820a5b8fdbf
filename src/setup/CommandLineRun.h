#pragma once
// What a command line asks of the desktop program: any text at all runs
// "Back up new and modified" unattended on the setup of the last run, and the
// word "shutdown" anywhere in it (any case) then shuts the computer down.

#include <ctime>
#include <string>
#include <string_view>

namespace tarnwell {

// True when the command line contains "shutdown" in any mixture of cases.
bool CommandLineAsksShutdown(std::string_view commandLine);

// The report file of an unattended run: the target folder text unchanged,
// "_Backup report ", the local date and time of `now` as "2026-11-23 14.05",
// and ".txt". With a target ending in "/" the file lies inside the target.
std::string CommandLineReportFile(const std::string& targetFolder, std::time_t now);

}  // namespace tarnwell
