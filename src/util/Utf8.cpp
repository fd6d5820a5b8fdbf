/*
 * Decodes UTF-8 one character at a time and encodes code points back. Characters and
 * OffsetOfCharacter both walk the text by calling DecodeAt and moving ahead by the length it
 * reports. That length is at least 1, so both loops end, and a stray byte becomes a one-byte
 * character.
 */
#include "util/Utf8.h"

namespace tarnwell::utf8 {

Character DecodeAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    // An ASCII byte is its own code point and takes one byte.
    if (lead < 0x80) return {lead, 1};

    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // Leads 0xC0 and 0xC1 are refused here: they could only start overlong two-byte forms. Leads
    // above 0xF4 could only give values past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return {kInvalid, 1};
    }
    // A sequence cut off by the end of the text gives up only its lead byte; the bytes after it
    // are then walked one by one as stray bytes.
    if (pos + length > text.size()) return {kInvalid, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return {kInvalid, 1};
        value = (value << 6) | (next & 0x3F);
    }
    // This refuses overlong forms, values past U+10FFFF and surrogates. For example, E0 80 80
    // decodes to 0, which is below the minimum of 0x800, so only E0 is taken.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {kInvalid, 1};
    }
    return {value, length};
}

void Append(std::string& out, char32_t codePoint) {
    // Example: 0x20AC is below 0x10000, so it takes the three-byte branch and gives E2 82 AC.
    const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        // Stray bytes become one-byte views, so joining all the views gives back the text byte for
        // byte.
        const std::size_t length = DecodeAt(text, pos).length;
        characters.push_back(text.substr(pos, length));
        pos += length;
    }
    return characters;
}

std::size_t OffsetOfCharacter(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    // The loop stops at the end of the text, so an index past the last character gives
    // text.size().
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) {
        pos += DecodeAt(text, pos).length;
    }
    return pos;
}

}  // namespace tarnwell::utf8
