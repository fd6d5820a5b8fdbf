#pragma once
// Walking UTF-8 text one character at a time. A character is a valid UTF-8
// sequence (shortest form, no surrogates, at most U+10FFFF) or else a single
// byte, which keeps every byte string walkable and every byte intact.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::utf8 {

// The code point value reported for a byte that does not start a valid sequence.
inline constexpr char32_t kInvalid = 0xFFFFFFFF;

struct Character {
    char32_t codePoint;  // kInvalid for a stray byte
    std::size_t length;  // bytes taken, at least 1
};

// The character starting at text[pos]; pos must be inside the text.
Character DecodeAt(std::string_view text, std::size_t pos);

// Appends the UTF-8 form of a valid code point.
void Append(std::string& out, char32_t codePoint);

// The characters of the text as views into it, in order.
std::vector<std::string_view> Characters(std::string_view text);

// The byte offset of character number index (0-based); text.size() when the
// text has no more characters than that.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t index);

}  // namespace tarnwell::utf8
