/*
 * Lists the swap files the kernel uses: ReadSwapFiles reads the /proc/swaps text whole and hands
 * it to ParseSwapFiles, which skips the header line, keeps the first field of each line whose
 * second field is "file", and undoes the octal escapes in that field.
 */
#include "engine/SwapFiles.h"

#include <fstream>
#include <sstream>

namespace tarnwell {
namespace {

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// Undoes the kernel's "\ooo" escapes of blanks, tabs, newlines and "\".
std::string Unescape(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape needs a backslash followed by three octal digits; a lone backslash, or one too
        // near the end, is kept as it stands. "\040" gives (0<<6)|(4<<3)|0 = 32.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
            IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
            text += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> ParseSwapFiles(std::string_view text) {
    std::vector<std::string> files;
    std::istringstream lines{std::string(text)};
    std::string line;
    std::getline(lines, line);  // "Filename  Type  Size  Used  Priority"
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        std::string type;
        // Names are still escaped here and hold no blanks, so splitting on whitespace is enough; a
        // line with fewer than two fields is skipped.
        if (fields >> name >> type && type == "file") files.push_back(Unescape(name));
    }
    return files;
}

std::vector<std::string> ReadSwapFiles(const std::string& listPath) {
    std::ifstream list(listPath, std::ios::binary);
    // A list that cannot be opened gives no swap files, the same as an empty one.
    if (!list) return {};
    std::ostringstream text;
    text << list.rdbuf();
    return ParseSwapFiles(text.str());
}

}  // namespace tarnwell
