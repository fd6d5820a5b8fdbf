/*
 * Turns the text of /proc/self/mountinfo into MountEntry records and picks, for a resolved path,
 * the deepest mount above it. ParseMountInfo cuts each line into its first five blank-separated
 * fields, decodes the device field and unescapes root and mount point; ChooseMountPoint then
 * compares mount points with the path on whole folder names.
 */
#include "util/MountInfo.h"

#include <sys/sysmacros.h>

#include <charconv>

namespace tarnwell {
namespace {

// Mount points escape blank, tab, newline and backslash as "\ooo".
std::string UnescapeOctal(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        // Only a backslash followed by three octal digits worth at most 0377 is decoded:
        // "my\040disk" becomes "my disk"; any other backslash is copied as it is.
        if (text[i] == '\\' && i + 3 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 4, value, 8).ptr ==
                text.data() + i + 4 &&
            value <= 0377) {
            out.push_back(static_cast<char>(value));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The first `count` blank-separated fields of a line.
std::vector<std::string_view> LeadingFields(std::string_view line, std::size_t count) {
    std::vector<std::string_view> fields;
    while (fields.size() < count && !line.empty()) {
        // find gives npos for the last field, which min turns into the line's end.
        const std::size_t end = std::min(line.find(' '), line.size());
        fields.push_back(line.substr(0, end));
        line.remove_prefix(std::min(end + 1, line.size()));
    }
    return fields;
}

bool ParseDevice(std::string_view text, dev_t& device) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    unsigned major = 0;
    unsigned minor = 0;
    const char* end = text.data() + text.size();
    const auto majorResult = std::from_chars(text.data(), text.data() + colon, major);
    const auto minorResult = std::from_chars(text.data() + colon + 1, end, minor);
    // Each read must stop exactly at the colon and at the end, so "8x:1" or "8:1x" is refused.
    if (majorResult.ptr != text.data() + colon || minorResult.ptr != end) return false;
    device = makedev(major, minor);
    return true;
}

bool IsAtOrAbove(std::string_view mountPoint, std::string_view path) {
    // "/" already ends in a slash, so it lies above every absolute path.
    if (mountPoint == "/") return path.starts_with('/');
    // The boundary test keeps "/media/usb" from counting as above "/media/usb2".
    return path.starts_with(mountPoint) &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        // id, parent id, major:minor, root, mount point, ...
        const std::vector<std::string_view> fields = LeadingFields(text.substr(0, end), 5);
        text.remove_prefix(std::min(end + 1, text.size()));
        MountEntry entry{};
        // Blank lines, short lines and unreadable device numbers are skipped without ending the
        // parse.
        if (fields.size() < 5 || !ParseDevice(fields[2], entry.device)) continue;
        entry.mountPoint = UnescapeOctal(fields[4]);
        entry.root = UnescapeOctal(fields[3]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ChooseMountPoint(const std::vector<MountEntry>& entries, std::string_view realPath,
                             dev_t device) {
    const MountEntry* sameDevice = nullptr;
    const MountEntry* anyDevice = nullptr;
    for (const MountEntry& entry : entries) {
        if (!IsAtOrAbove(entry.mountPoint, realPath)) continue;
        if (!anyDevice || entry.mountPoint.size() >= anyDevice->mountPoint.size()) {
            anyDevice = &entry;
        }
        if (entry.device == device &&
            (!sameDevice || entry.mountPoint.size() >= sameDevice->mountPoint.size())) {
            sameDevice = &entry;
        }
    }
    // Example: with "/" (8:1) and "/data" (8:3), a path "/data/f" on device 8:1 gives "/", while
    // on an unlisted device it gives the longest, "/data".
    const MountEntry* chosen = sameDevice ? sameDevice : anyDevice;
    return chosen ? chosen->mountPoint : std::string();
}

}  // namespace tarnwell
