/*
 * Implements the shared UTF-8 text helpers by turning 1-based character positions into byte
 * offsets and then working on string views, copying only into results. TrimSpaces and FromPosition
 * are the common steps behind splitting, line cutting and character removal.
 */
#include "util/StringUtil.h"

#include <algorithm>

#include "util/Utf8.h"

namespace tarnwell {
namespace {

// Only the ASCII blank is trimmed, not tabs; an all-blank text becomes empty.
std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text from 1-based character position `start` on (the whole text for
// start <= 1).
std::string_view FromPosition(std::string_view text, int start) {
    if (start <= 1) return text;
    // Start 3 skips two characters: the offset of character index 2.
    return text.substr(utf8::OffsetOfCharacter(text, static_cast<std::size_t>(start - 1)));
}

}  // namespace

int CharacterCount(std::string_view text) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) pos += utf8::DecodeAt(text, pos).length;
    return count;
}

std::string SafeLeft(std::string_view text, int n) {
    if (n <= 0) return {};
    return std::string(text.substr(0, utf8::OffsetOfCharacter(text, static_cast<std::size_t>(n))));
}

std::string DropRight(std::string_view text, int n) {
    // Example: "héllo" with n 2 keeps 3 characters, "hél"; a negative n removes nothing.
    const int keep = CharacterCount(text) - std::max(n, 0);
    return keep <= 0 ? std::string() : SafeLeft(text, keep);
}

std::string RepeatString(std::string_view text, int n) {
    std::string out;
    if (n < 1) return out;
    out.reserve(text.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.append(text);
    return out;
}

int SplitString(std::string_view text, std::string_view delimiter, int start,
                std::vector<std::string>& parts, bool trimParts) {
    std::string_view rest = FromPosition(text, start);
    if (rest.empty()) return 0;
    if (delimiter.empty()) {
        parts.emplace_back(trimParts ? TrimSpaces(rest) : rest);
        return 1;
    }
    // Only one leading delimiter is skipped, so ",,a" still yields an empty first part.
    if (rest.starts_with(delimiter)) rest.remove_prefix(delimiter.size());
    // A missing final delimiter is treated as present, so the last part is
    // taken like the others.
    int count = 0;
    // Example: "a,b,,c" gives "a", "b", "", "c"; a trailing delimiter adds no empty final part.
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(delimiter), rest.size());
        const std::string_view part = rest.substr(0, end);
        parts.emplace_back(trimParts ? TrimSpaces(part) : part);
        ++count;
        rest.remove_prefix(std::min(end + delimiter.size(), rest.size()));
    }
    return count;
}

std::string JoinList(const std::vector<std::string>& items, std::string_view delimiter,
                     bool keepLastDelimiter, int first, int last) {
    const int size = static_cast<int>(items.size());
    // Any other negative bound is clamped; an empty list gives last -1, so the loop never runs.
    first = first == -1 ? 0 : std::max(first, 0);
    last = last == -1 ? size - 1 : std::min(last, size - 1);
    std::string out;
    for (int i = first; i <= last; ++i) {
        out.append(items[static_cast<std::size_t>(i)]);
        out.append(delimiter);
    }
    // The first <= last test keeps the resize from cutting below zero when nothing was appended.
    if (!keepLastDelimiter && first <= last) out.resize(out.size() - delimiter.size());
    return out;
}

int SplitLines(std::string_view text, std::vector<std::string>& lines, bool lowerCase) {
    lines.clear();
    constexpr std::string_view kLineEnd = "\r\n";
    while (!text.empty()) {
        // Only CR LF ends a line; a lone LF stays inside it. "a\r\n\r\n b " gives "a" and "b".
        const std::size_t end = std::min(text.find(kLineEnd), text.size());
        const std::string_view line = TrimSpaces(text.substr(0, end));
        if (!line.empty()) lines.push_back(lowerCase ? ToLowerCase(line) : std::string(line));
        text.remove_prefix(std::min(end + kLineEnd.size(), text.size()));
    }
    return static_cast<int>(lines.size());
}

std::string RemoveChars(std::string_view text, std::string_view characters, int start) {
    const std::string_view rest = FromPosition(text, start);
    std::string out(text.substr(0, text.size() - rest.size()));
    const std::vector<std::string_view> removable = utf8::Characters(characters);
    // Characters are compared as whole UTF-8 sequences, so a multi-byte character is removed only
    // as a whole. Example: "a-b-c", "-", start 3 keeps "a-" and gives "a-bc".
    for (const std::string_view c : utf8::Characters(rest)) {
        if (std::find(removable.begin(), removable.end(), c) == removable.end()) out.append(c);
    }
    return out;
}

}  // namespace tarnwell
