/*
 * Loads a catalogue file into a number-to-text map. ReadWholeFile bounds and reads the bytes. Load
 * splits them into lines and checks each entry in file order, stopping at the first fault with its
 * code. Only a fully valid file replaces the map that Find reads.
 */
#include "platform/TextCatalogue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/Descriptor.h"

namespace tarnwell {
namespace {

using namespace catalogue_code;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads the whole file into `contents`; 0 on success, otherwise a load code.
int ReadWholeFile(const std::string& path, std::string& contents) {
    // Not waiting on a FIFO at the name: only a regular file is read.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) return kCannotOpen;
    struct stat status {};
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return kReadError;
    if (status.st_size > TextCatalogue::kMaxFileBytes) return kTooMuchText;

    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return kReadError;
        if (got == 0) break;
        contents.append(buffer, static_cast<std::size_t>(got));
        // The size can grow after fstat (or was not known): never hold more than the limit.
        if (static_cast<long long>(contents.size()) > TextCatalogue::kMaxFileBytes)
            return kTooMuchText;
    }
    return contents.empty() ? kFileEmpty : 0;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Characters of UTF-8 text: every byte that does not continue a sequence.
std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        // E.g. "é" is two bytes, the second a continuation byte, and counts as one character.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Scanning left to right, only a backslash followed by "n" becomes a line break. A raw backslash,
// backslash, n yields a backslash and a line break, because the first backslash is copied as it
// stands.
std::string DecodeLineBreaks(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}

// The code of a fault at `line` whose kind carries the line number only up to
// kMaxReportedLine.
int BoundedLineCode(int base, int lateCode, int line) {
    return line <= kMaxReportedLine ? base - line : lateCode;
}

}  // namespace

int TextCatalogue::Load(const std::string& path) {
    // Cleared first so that every failing return leaves the catalogue empty.
    texts_.clear();
    std::string contents;
    if (const int code = ReadWholeFile(path, contents); code != 0) return code;

    std::unordered_map<int, std::string> texts;
    std::string_view rest = contents;
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line feed is taken whole, and the loop ends once nothing is left.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (IsBlank(line) || line.starts_with('#')) continue;

        const std::size_t digits = line.find_first_not_of("0123456789");
        const std::string_view numberText = line.substr(0, digits);
        int number = 0;
        const std::errc error =
            std::from_chars(numberText.data(), numberText.data() + numberText.size(), number).ec;
        // A value too large for int makes from_chars fail, and a leading "-" or other non-digit
        // leaves the number empty; both count as malformed, as does a number over kMaxNumber.
        if (numberText.empty() || error != std::errc() || number > kMaxNumber)
            return kMalformedLine;
        // A number alone, or a number followed only by a tab, has no text. A tab followed by a
        // single blank gives a one-blank text.
        if (digits == std::string_view::npos || line.substr(digits) == "\t")
            return BoundedLineCode(kMissingTextBase, kMissingTextLate, lineNumber);
        if (line[digits] != '\t') return kMalformedLine;

        std::string text = DecodeLineBreaks(line.substr(digits + 1));
        if (CountCharacters(text) > static_cast<std::size_t>(kMaxTextChars))
            return BoundedLineCode(kTextTooLongBase, kTextTooLongLate, lineNumber);
        if (!texts.emplace(number, std::move(text)).second) return kDuplicateBase - lineNumber;
    }
    if (texts.empty()) return kNoTextRead;
    texts_ = std::move(texts);
    return static_cast<int>(texts_.size());
}

std::string_view TextCatalogue::Find(int number, int language) const {
    if (language != 0) return {};
    const auto found = texts_.find(number);
    return found == texts_.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace tarnwell
