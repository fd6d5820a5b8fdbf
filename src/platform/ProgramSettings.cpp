// The program's own settings in the store: the saved and restored values of
// its key and the time of the previous run.

#include <ctime>
#include <string>

#include "platform/SettingsStore.h"

namespace tarnwell {
namespace {

bool IsSuccess(const std::string& status) {
    // Store statuses begin with a digit code, and "0" marks success; an empty status counts as a
    // failure.
    return !status.empty() && status[0] == '0';
}

void ShowPlain(Interaction& interaction, const std::string& text) {
    Message message;
    message.text = text;
    message.icon = MessageIcon::None;
    // The answer is ignored, and the message keeps its default OK button.
    interaction.Ask(message);
}

// A stored previous-run text shorter than this is not a date and time.
constexpr std::size_t kMinimumRunTextChars = 10;

std::string RunTimeText(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The format gives 19 characters, which fit the 32-byte buffer and exceed
    // kMinimumRunTextChars, so a text stored here passes that check when it is read back.
    std::strftime(text, sizeof text, "%Y-%m-%d at %H:%M", &local);
    return text;
}

}  // namespace

bool SaveToRegistry(SettingsStore& store, const std::string& strKey, const std::string& strName,
                    const std::string& strValue, bool showError, Interaction& interaction) {
    // The key is stored under kProgramKeyPrefix, so callers pass only the part after it.
    const std::string status =
        store.RegSetStringValue(kProgramKeyPrefix + strKey, strName, strValue);
    if (IsSuccess(status)) return true;
    if (showError) {
        ShowPlain(interaction, "Error saving to registry:\nstrKey=" + strKey +
                                   "\nstrName=" + strName + "\nstrValue=" + strValue);
    }
    return false;
}

bool RestoreFromRegistry(SettingsStore& store, const std::string& strKey,
                         const std::string& strName, std::string& strValue, bool showError,
                         const std::string& strDefaultValueOnError, Interaction& interaction) {
    strValue.clear();
    const std::string status =
        store.RegGetStringValue(kProgramKeyPrefix + strKey, strName, strValue);
    if (IsSuccess(status)) return true;
    if (showError) {
        ShowPlain(interaction, "Error restoring from registry:\nstrKey=" + strKey +
                                   "\nstrName=" + strName + "\nstrValue=" + strValue +
                                   "\nstrDefaultValueOnError=" + strDefaultValueOnError);
    }
    // On any failure, including a name that is absent or stored empty, the caller gets the default
    // and false.
    strValue = strDefaultValueOnError;
    return false;
}

std::string RecordPreviousRun(SettingsStore& store, const std::string& subKey,
                              const std::string& valueName, std::time_t now) {
    std::string previous;
    const std::string status = store.RegGetStringValue(subKey, valueName, previous);
    // A failed read or a stored text too short to be a date yields an empty result, the same as a
    // first run.
    if (!IsSuccess(status) || previous.size() < kMinimumRunTextChars) previous.clear();
    // The current time is written whatever the read gave, and a failure to write it is not
    // reported.
    store.RegSetStringValue(subKey, valueName, RunTimeText(now));
    return previous;
}

}  // namespace tarnwell
