#pragma once
// The per-user settings store: keys holding named string values, as a registry
// of the current user keeps them. Key texts are written with "\" between their
// parts ("Software\Oskerfield\TNW"). Each key is one file, <folder>/<part>/
// .../<last part>.conf, of "name=value" lines; "\" , "=" and control characters
// are written as escapes ("\\", "\=", "\xHH"). A key file is replaced whole and
// atomically (a temporary file renamed over it).
//
// Every operation returns a status text whose first character is the status
// digit, "0" for success.

#include <ctime>
#include <string>

#include "platform/Interaction.h"

namespace tarnwell {

class SettingsStore {
  public:
    // A store kept in `folder` (created when first written to).
    explicit SettingsStore(std::string folder);
    // The current user's store: $XDG_CONFIG_HOME/Oskerfield/ (default
    // ~/.config/Oskerfield/); empty folder, and so failing operations, when the
    // home folder is unknown.
    static SettingsStore ForCurrentUser();

    const std::string& Folder() const { return folder_; }

    // Creates or opens `subKey` and sets `valueName` to `value`. Status:
    // "0 New key created." or "0 Key already exists.", or the errno, " ",
    // "Unable to create (or find) key." when the key cannot be created or read,
    // or the errno, " ", "Unable to set value." when the value cannot be
    // written; followed by two spaces and the system's text for the result.
    std::string RegSetStringValue(const std::string& subKey, const std::string& valueName,
                                  const std::string& value);
    // Reads `valueName` of `subKey` into `value` (empty unless a value was
    // read), without the trailing characters below code 32. Status:
    // "1 Key not found or is empty." (empty or missing key), "2 Name not
    // specified.", "3 Name not found." (missing or empty value), "0 OK", or
    // "4 " and the system's text when the key cannot be read.
    std::string RegGetStringValue(const std::string& subKey, const std::string& valueName,
                                  std::string& value);

    // The file of a key, or "" for a key text that would leave the store's
    // folder or has an empty part ("", "\x", "x\\y", "..", "." or a "/").
    std::string KeyFile(const std::string& subKey) const;

  private:
    std::string folder_;
};

// The program's keys live under this key of the store.
inline constexpr const char* kProgramKeyPrefix = "Software\\Oskerfield";

// Sets `strName` of kProgramKeyPrefix followed by `strKey`; true when the
// status begins with "0". A failure with `showError` shows "Error saving to
// registry:" with the key (as passed), name and value through `interaction`.
bool SaveToRegistry(SettingsStore& store, const std::string& strKey, const std::string& strName,
                    const std::string& strValue, bool showError, Interaction& interaction);

// Reads `strName` of kProgramKeyPrefix followed by `strKey` into `strValue`;
// true when the status begins with "0". On failure `strValue` becomes
// `strDefaultValueOnError`, after showing "Error restoring from registry:"
// through `interaction` when `showError` is set.
bool RestoreFromRegistry(SettingsStore& store, const std::string& strKey,
                         const std::string& strName, std::string& strValue, bool showError,
                         const std::string& strDefaultValueOnError, Interaction& interaction);

// The previous run's time stored in `valueName` of `subKey` ("" when there is
// none, or it is shorter than 10 characters), after storing `now` there as
// "yyyy-mm-dd at hh:mm" in local time.
std::string RecordPreviousRun(SettingsStore& store, const std::string& subKey,
                              const std::string& valueName, std::time_t now);

}  // namespace tarnwell
