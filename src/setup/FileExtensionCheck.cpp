#include "setup/FileExtensionCheck.h"

#include <algorithm>

#include "folders/PathText.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

constexpr std::string_view kLetters =
    "abcdefghijklmnopqrstuvwxyzšœÿàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþß"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZŠŒŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ";

// Length of the UTF-8 sequence at text[pos], or 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// A whole character found in kLetters is a letter: UTF-8 sequences only ever
// match there at character boundaries.
bool IsKeptCharacter(std::string_view character) {
    if (character == "*" || character == "?") return true;
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80) return false;
    return kLetters.find(character) != std::string_view::npos;
}

}  // namespace

FileExtensionCheck CheckFileExtension(std::string_view typed) {
    FileExtensionCheck check;
    if (typed.empty()) return check;

    std::string kept;
    for (std::size_t pos = 0; pos < typed.size();) {
        const std::size_t length = SequenceLength(typed, pos);
        const std::string_view character = typed.substr(pos, length);
        if (IsKeptCharacter(character)) kept += character;
        pos += length;
    }
    check.extension = ToLowerCase(kept);
    if (std::all_of(check.extension.begin(), check.extension.end(),
                    [](char c) { return c == '*'; }))
        check.extension.clear();

    const int length = CharacterCount(check.extension);
    check.lengthMessageDue = length < 2 || length > 5;
    return check;
}

Message FileExtensionLengthMessage() {
    Message message;
    message.text =
        "A file extension must consist of from 2 to 5 letters\n"
        "(optionally with wildcards '*' and '?')";
    message.title = "File extension";
    message.icon = MessageIcon::Information;
    return message;
}

void RevalidateFileExtension(std::string& extension, Interaction& interaction) {
    FileExtensionCheck check = CheckFileExtension(extension);
    extension = std::move(check.extension);
    if (check.lengthMessageDue) interaction.Ask(FileExtensionLengthMessage());
}

bool FileExtensionMatches(std::string_view fileName, std::string_view extension,
                          bool whenNoExtension) {
    if (extension.empty()) return true;
    const std::string fileExtension = GetFileExtension(fileName, true);
    if (fileExtension.empty()) return whenNoExtension;
    return MatchFileName(fileExtension, extension, false);
}

}  // namespace tarnwell
