#include <sys/stat.h>

#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "FuzzTargets.h"
#include "platform/SettingsStore.h"

namespace tarnwell::fuzz {
namespace {

constexpr const char* kKey = "Software\\Oskerfield\\TNW";

// A value as reading gives it back: without trailing characters below code 32.
std::string AsRead(std::string value) {
    while (!value.empty() && static_cast<unsigned char>(value.back()) < 32) value.pop_back();
    return value;
}

}  // namespace

// The input is the key file as found on disk; its first line also gives a
// name and a value (split at the first tab) that are then written and read
// back, and must come back unchanged without disturbing the other values.
bool FuzzSettingsStore(const std::uint8_t* data, std::size_t size) {
    SettingsStore store(FuzzFolder() + "store/");
    const std::string file = store.KeyFile(kKey);
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1))
        mkdir(file.substr(0, slash).c_str(), 0700);
    if (!WriteInput(file, data, size)) return false;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    const std::size_t tab = firstLine.find('\t');
    const std::string name(firstLine.substr(0, tab));
    const std::string value(tab == std::string_view::npos ? "" : firstLine.substr(tab + 1));

    std::string before;
    const std::string otherStatus = store.RegGetStringValue(kKey, "Setup folder", before);
    std::string read;
    store.RegGetStringValue(kKey, name, read);
    if (name.empty()) return true;
    if (store.RegSetStringValue(kKey, name, value).front() != '0') return true;  // too large
    const std::string status = store.RegGetStringValue(kKey, name, read);
    // An empty value counts as missing; one of control characters alone is
    // there, and reads as empty.
    if (value.empty()) {
        if (status != "3 Name not found.") return false;
    } else if (status != "0 OK" || read != AsRead(value)) {
        return false;
    }
    if (name == "Setup folder") return true;
    std::string after;
    return store.RegGetStringValue(kKey, "Setup folder", after) == otherStatus && after == before;
}

}  // namespace tarnwell::fuzz
