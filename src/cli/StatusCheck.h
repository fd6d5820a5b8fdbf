#pragma once
// The lag of one setup for `tarnwell-cli status`: the backup-state check run
// on it (no report file, no report text) and its last good backup from the
// per-user store.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell {
class Clock;
class OperationHost;
class SettingsStore;
}  // namespace tarnwell

namespace tarnwell::cli {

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

// The setup files named: a file as it is, a folder as each *.tnw file in it
// (by name). False with `error` for a folder that holds none.
bool ExpandSetupOperands(const std::vector<std::string>& operands,
                         std::vector<std::string>& setupFiles, std::string& error);

// Reads and checks one setup file.
SetupStatus CheckSetupStatus(const std::string& setupFile, OperationHost& host, Clock& clock,
                             SettingsStore& store);

}  // namespace tarnwell::cli
