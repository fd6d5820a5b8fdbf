#pragma once
// How far a setup's target lags behind its source: the backup-state check run
// on a setup file (no report file, no report text, nothing written to either
// folder) and its last good backup from the per-user store. The command
// line's status command and the multiple-backup window show it.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace tarnwell {

class Clock;
class OperationHost;
class SettingsStore;

struct SetupStatus {
    std::string setupFile;
    std::string name;    // the file's name without ".tnw"
    std::string source;  // as the file holds them
    std::string target;
    bool readable = false;  // the setup file could be read
    bool checked = false;   // the check ran to its end
    std::string problem;    // why it was not read or checked, or its errors
    std::int32_t notBackedUp = 0;
    std::int32_t modified = 0;
    double bytesToCopy = 0;  // of the files not backed up and the modified ones
    std::optional<std::time_t> lastGoodBackup;
};

// The problem of a check that was stopped before its end.
inline constexpr const char* kStatusCheckStopped = "the check was stopped";

// Reads and checks one setup file. `stop`, when given, may be set from
// another thread: the check then ends at its next file or folder, not
// checked, with the problem kStatusCheckStopped.
SetupStatus CheckSetupStatus(const std::string& setupFile, OperationHost& host, Clock& clock,
                             SettingsStore& store, const std::atomic<bool>* stop = nullptr);

}  // namespace tarnwell
