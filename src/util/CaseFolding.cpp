// The program's own case tables for Western letters. Conversion is the same on
// every machine and in every locale: letters outside the tables, and bytes that
// are not valid UTF-8, are kept as they are.

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tarnwell {
namespace {

// Aligned position by position; the 60th lower letter, "ß", has no capital.
constexpr std::string_view kUpperTable =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZŠŒŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ";
constexpr std::string_view kLowerTable =
    "abcdefghijklmnopqrstuvwxyzšœÿàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþß";
// The accented letters (without Œ, œ, Æ, æ, Þ, þ, ð and ß).
constexpr std::string_view kAccentSet =
    "ŠŸÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝšÿàáâãäåçèéêëìíîïñòóôõöøùúûüý";

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> codePoints;
    for (std::size_t pos = 0; pos < text.size();) {
        const utf8::Character c = utf8::DecodeAt(text, pos);
        codePoints.push_back(c.codePoint);
        pos += c.length;
    }
    return codePoints;
}

struct CaseTables {
    std::vector<char32_t> upper = CodePoints(kUpperTable);
    std::vector<char32_t> lower = CodePoints(kLowerTable);
    std::vector<char32_t> accents = CodePoints(kAccentSet);
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

// `from[p]` becomes `to[p]`; characters not in `from` (or without a partner
// in `to`) are copied unchanged.
std::string ConvertByTable(std::string_view text, const std::vector<char32_t>& from,
                           const std::vector<char32_t>& to) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const utf8::Character c = utf8::DecodeAt(text, pos);
        const auto found = std::find(from.begin(), from.end(), c.codePoint);
        const auto index = static_cast<std::size_t>(found - from.begin());
        if (c.codePoint != utf8::kInvalid && index < from.size() && index < to.size()) {
            utf8::Append(out, to[index]);
        } else {
            out.append(text.substr(pos, c.length));
        }
        pos += c.length;
    }
    return out;
}

bool IsPlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The fast path for texts without any non-ASCII byte.
std::string ConvertAscii(std::string_view text, char first, char last, int shift) {
    std::string out(text);
    for (char& c : out) {
        if (c >= first && c <= last) c = static_cast<char>(c + shift);
    }
    return out;
}

}  // namespace

bool HasNoAccentedLetter(std::string_view text) {
    const std::vector<char32_t>& accents = Tables().accents;
    for (std::size_t pos = 0; pos < text.size();) {
        const utf8::Character c = utf8::DecodeAt(text, pos);
        if (std::find(accents.begin(), accents.end(), c.codePoint) != accents.end()) return false;
        pos += c.length;
    }
    return true;
}

std::string ToUpperCase(std::string_view text) {
    if (IsPlainAscii(text)) return ConvertAscii(text, 'a', 'z', 'A' - 'a');
    return ConvertByTable(text, Tables().lower, Tables().upper);
}

std::string ToLowerCase(std::string_view text) {
    if (IsPlainAscii(text)) return ConvertAscii(text, 'A', 'Z', 'a' - 'A');
    return ConvertByTable(text, Tables().upper, Tables().lower);
}

std::string CanonicalPathCase(std::string_view path) {
    const std::size_t secondStart = utf8::OffsetOfCharacter(path, 1);
    const std::size_t thirdStart = utf8::OffsetOfCharacter(path, 2);
    if (path.substr(secondStart, thirdStart - secondStart) == ":") {
        return ToUpperCase(path.substr(0, secondStart)) + ToLowerCase(path.substr(secondStart));
    }
    return ToLowerCase(path);
}

}  // namespace tarnwell
