#pragma once
// When a backup of a source folder into a target folder last ended well, kept
// in the per-user settings store for each pair of folders. Every program that
// runs backups (the window, its unattended start, tarnwell-cli) records it;
// the status command of tarnwell-cli reads it.

#include <ctime>
#include <optional>
#include <string>

namespace tarnwell {

class Clock;
struct RunRecord;
struct Setup;
class SettingsStore;

// The key (below the program's key) that holds one value per pair of folders.
inline constexpr const char* kLastGoodBackupKey = "\\TNW\\Last good backup";

// True for a backup (all files or new and modified) that walked to its end
// without being cancelled and without an error.
bool BackupEndedWell(const RunRecord& record);

// Stores `when` for the pair of folders (each taken to end in "/"); false
// when the store cannot be written.
bool StoreLastGoodBackup(SettingsStore& store, const std::string& source,
                         const std::string& target, std::time_t when);

// The stored time for the pair, or nothing when no backup of it ended well.
std::optional<std::time_t> LastGoodBackup(SettingsStore& store, const std::string& source,
                                          const std::string& target);

// After a command: stores the clock's time for the setup's folders when the run was a
// backup that ended well; does nothing otherwise. The run counts once: its
// Finished flag is cleared, so a later command that stops before running
// (and leaves the record as it was) records nothing.
void NoteFinishedRun(SettingsStore& store, const Setup& setup, RunRecord& record,
                     const Clock& clock);

}  // namespace tarnwell
