/*
 * Keeps settings as one small text file per key under a per-user folder, behind a registry-like
 * interface whose status strings start with a digit giving the outcome. KeyFile turns a
 * backslash-separated key into a path ending in ".conf", and each line of that file holds an
 * escaped "name=value" pair. RegSetStringValue reads and parses the whole file, replaces or
 * appends one value, and writes everything back through a temporary and a rename.
 * RegGetStringValue reads the file the same way and returns the first matching value that is not
 * empty.
 */
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "folders/FolderQueries.h"
#include "platform/WholeFile.h"

namespace tarnwell {
namespace {

using Entry = std::pair<std::string, std::string>;

constexpr std::size_t kMaxMessageChars = 100;

std::string SystemMessage(int error) {
    std::string text = std::strerror(error);
    // Caps the system text at 100 characters so that status strings stay bounded.
    if (text.size() > kMaxMessageChars) text.resize(kMaxMessageChars);
    return text;
}

std::string Escape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Backslash and "=" get a backslash in front, so the first unescaped "=" always splits
        // name from value. Control bytes and DEL become \xHH, so no raw newline can break a line:
        // "a=b" plus a newline is stored as "a\=b\x0A".
        if (c == '\\' || c == '=') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 32 || byte == 127) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes Escape on text[from, to); a malformed escape stays as it stands.
std::string Unescape(const std::string& text, std::size_t from, std::size_t to) {
    std::string plain;
    for (std::size_t i = from; i < to; ++i) {
        // A backslash before "\" or "=" yields that character, and "\x" with two hex digits of
        // either case yields that byte, so "\x0a" and "\x0A" both give a newline.
        if (text[i] == '\\' && i + 1 < to && (text[i + 1] == '\\' || text[i + 1] == '=')) {
            plain += text[++i];
        } else if (text[i] == '\\' && i + 3 < to && text[i + 1] == 'x' &&
                   HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
            plain += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            // Anything else, such as "\q" or a lone trailing backslash, is copied unchanged.
            plain += text[i];
        }
    }
    return plain;
}

// "name=value" lines; lines without an unescaped "=" are passed over.
std::vector<Entry> ParseEntries(const std::string& contents) {
    std::vector<Entry> entries;
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        if (end == std::string::npos) end = contents.size();
        for (std::size_t i = start; i < end; ++i) {
            // Skipping the character after a backslash stops an escaped "=" from splitting the
            // line: "a\=b=c" gives the name "a=b" and the value "c".
            if (contents[i] == '\\') {
                ++i;
            } else if (contents[i] == '=') {
                entries.emplace_back(Unescape(contents, start, i), Unescape(contents, i + 1, end));
                break;
            }
        }
        start = end + 1;
    }
    return entries;
}

std::string FormatEntries(const std::vector<Entry>& entries) {
    std::string contents;
    for (const auto& [name, value] : entries) contents += Escape(name) + "=" + Escape(value) + "\n";
    return contents;
}

// A key holds a handful of short values; a larger file is refused unread.
constexpr off_t kMaxKeyFileBytes = 1024 * 1024;

// Opens a key file for reading: only a regular file (a FIFO would block);
// the descriptor or -1 with errno set.
int OpenKeyFile(const std::string& file) {
    // O_NONBLOCK keeps the open of a FIFO from hanging before fstat can reject it.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Reads the key file of `fd` into `contents` and closes it; 0 or an errno
// (EFBIG for a file larger than any key).
int ReadAndClose(int fd, std::string& contents) {
    struct stat status {};
    int error = fstat(fd, &status) != 0 ? errno : 0;
    // The size is checked before reading and again after, since the file can grow in between.
    if (error == 0 && status.st_size > kMaxKeyFileBytes) error = EFBIG;
    if (error == 0) error = ReadToEnd(fd, contents);
    if (error == 0 && static_cast<off_t>(contents.size()) > kMaxKeyFileBytes) error = EFBIG;
    close(fd);
    return error;
}

int WriteAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t put = write(fd, contents.data() + done, contents.size() - done);
        // An interrupted write is retried, and a write of zero bytes is taken as EIO so that the
        // loop cannot spin.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put < 0 ? errno : EIO;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

// Replaces the file with `contents` through a temporary file in its folder, so
// that a failure or a crash leaves the old file whole. 0 or an errno.
int ReplaceFile(const std::string& path, const std::string& contents) {
    std::string temporary = path + ".XXXXXX";
    // mkstemp creates a unique file in the key's own folder, so the rename below stays on one file
    // system and swaps the name in one step.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return errno;
    int error = WriteAll(fd, contents);
    // Flushing before the rename means the name never points at contents that are not yet written.
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
    return error;
}

// Creates every missing folder of `path` (up to its last "/"). 0 or an errno.
int CreateFoldersOf(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        // Starting at index 1 skips the root of an absolute path. For "/x/y/k.conf" it makes "/x"
        // and then "/x/y", each with mode 0700, and takes an existing one as success.
        if (mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

}  // namespace

SettingsStore::SettingsStore(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

SettingsStore SettingsStore::ForCurrentUser() {
    const std::string appData = GetSpecialFolderPath(kAppDataFolderId);
    // Without that folder the store's folder is empty, KeyFile maps every key to no file, and
    // every call fails.
    return SettingsStore(appData.empty() ? "" : appData + "/Oskerfield/");
}

std::string SettingsStore::KeyFile(const std::string& subKey) const {
    if (folder_.empty() || subKey.empty()) return "";
    std::string relative;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(subKey.find('\\', start), subKey.size());
        const std::string part = subKey.substr(start, end - start);
        // Each backslash-separated part must be a plain name. A part that is empty (two
        // backslashes in a row, or one at the end), "." or "..", or that holds "/" or NUL, refuses
        // the whole key. "A\B" maps to folder_ + "A/B.conf".
        if (part.empty() || part == "." || part == ".." ||
            part.find_first_of(std::string("/\0", 2)) != std::string::npos) {
            return "";
        }
        relative += part;
        if (end == subKey.size()) break;
        relative += '/';
        start = end + 1;
    }
    return folder_ + relative + ".conf";
}

std::string SettingsStore::RegSetStringValue(const std::string& subKey,
                                             const std::string& valueName,
                                             const std::string& value) {
    const std::string file = KeyFile(subKey);
    int error = file.empty() ? EINVAL : CreateFoldersOf(file);
    std::string contents;
    bool existed = false;
    if (error == 0) {
        // A key that exists but cannot be read is never replaced: its other
        // values would be lost.
        const int fd = OpenKeyFile(file);
        existed = fd >= 0;
        if (existed) {
            error = ReadAndClose(fd, contents);
        } else if (errno != ENOENT) {
            error = errno;
        }
    }
    if (error != 0) {
        return std::to_string(error) + " Unable to create (or find) key.  " + SystemMessage(error);
    }
    std::vector<Entry> entries = ParseEntries(contents);
    bool replaced = false;
    for (auto& [name, stored] : entries) {
        // Only the first entry with this name changes; later duplicates stay as they are, and a
        // new name is added at the end.
        if (name == valueName && !replaced) {
            stored = value;
            replaced = true;
        }
    }
    if (!replaced) entries.emplace_back(valueName, value);
    error = ReplaceFile(file, FormatEntries(entries));
    if (error != 0) {
        return std::to_string(error) + " Unable to set value.  " + SystemMessage(error);
    }
    return std::string(existed ? "0 Key already exists." : "0 New key created.") + "  " +
           SystemMessage(0);
}

std::string SettingsStore::RegGetStringValue(const std::string& subKey,
                                             const std::string& valueName, std::string& value) {
    value.clear();
    const std::string file = KeyFile(subKey);
    const int fd = file.empty() ? -1 : OpenKeyFile(file);
    // Codes: 1 for no key file or an invalid key, 2 for no name, 4 for a read failure, 3 for a
    // name that is absent or stored empty, and 0 when found.
    if (fd < 0) return "1 Key not found or is empty.";
    if (valueName.empty()) {
        close(fd);
        return "2 Name not specified.";
    }
    std::string contents;
    if (const int error = ReadAndClose(fd, contents); error != 0)
        return "4 " + SystemMessage(error);
    for (auto& [name, stored] : ParseEntries(contents)) {
        if (name != valueName) continue;
        // An empty stored value ends the search and reads as not found.
        if (stored.empty()) break;
        while (!stored.empty() && static_cast<unsigned char>(stored.back()) < 32) stored.pop_back();
        value = std::move(stored);
        return "0 OK";
    }
    return "3 Name not found.";
}

}  // namespace tarnwell
