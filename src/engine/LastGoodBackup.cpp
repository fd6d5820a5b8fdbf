/*
 * Records and reads, for each pair of source and target folders, the time a backup last ended
 * well, kept as decimal text under one key of the settings store. Both folders are made to end in
 * "/" before they are joined into the value name, so "/a" and "/a/" share one value.
 * NoteFinishedRun decides from the run record and writes through StoreLastGoodBackup.
 * LastGoodBackup parses the text back and gives nothing for a missing or malformed value.
 */
#include "engine/LastGoodBackup.h"

#include <charconv>

#include "engine/RunRecord.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "setup/Setup.h"

namespace tarnwell {
namespace {

std::string FolderText(const std::string& folder) {
    return folder.ends_with('/') ? folder : folder + "/";
}

// The value name of a pair: the two folders joined by a NUL byte, which no
// path can hold, so no two pairs share a name.
std::string PairName(const std::string& source, const std::string& target) {
    return FolderText(source) + std::string(1, '\0') + FolderText(target);
}

std::string StoreKey() {
    return std::string(kProgramKeyPrefix) + kLastGoodBackupKey;
}

}  // namespace

bool BackupEndedWell(const RunRecord& record) {
    return record.Finished && record.IsBackup && !record.Cancelled && record.ErrorCount == 0;
}

bool StoreLastGoodBackup(SettingsStore& store, const std::string& source,
                         const std::string& target, std::time_t when) {
    const std::string status =
        store.RegSetStringValue(StoreKey(), PairName(source, target), std::to_string(when));
    // A status that starts with '0' is taken as success; any other status reports the write as
    // failed.
    return status.starts_with('0');
}

std::optional<std::time_t> LastGoodBackup(SettingsStore& store, const std::string& source,
                                          const std::string& target) {
    std::string text;
    const std::string status = store.RegGetStringValue(StoreKey(), PairName(source, target), text);
    if (!status.starts_with('0')) return std::nullopt;
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The digits must fill the whole text, so an empty value or one like "123abc" gives nothing
    // rather than a partial time.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return static_cast<std::time_t>(seconds);
}

void NoteFinishedRun(SettingsStore& store, const Setup& setup, RunRecord& record,
                     const Clock& clock) {
    const bool endedWell = BackupEndedWell(record);
    // Finished is cleared before the checks, so a run that did not end well, or a setup missing a
    // folder, is also not looked at again by a later call.
    record.Finished = false;
    if (!endedWell || setup.SourceFolder.empty() || setup.TargetFolder.empty()) return;
    StoreLastGoodBackup(store, setup.SourceFolder, setup.TargetFolder, clock.Now());
}

}  // namespace tarnwell
