/*
 * Cleans the extension filter typed into a setup and matches file names against it.
 * CheckFileExtension walks the text one UTF-8 character at a time, keeps letters from kLetters
 * plus "*" and "?", lower-cases them and flags a length outside 2..5. RevalidateFileExtension
 * writes the cleaned text back and asks the Interaction to show the length message when flagged.
 * FileExtensionMatches treats an empty filter as matching every file.
 */
#include "setup/FileExtensionCheck.h"

#include <algorithm>

#include "folders/PathText.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tarnwell {
namespace {

constexpr std::string_view kLetters =
    "abcdefghijklmnopqrstuvwxyzšœÿàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþß"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZŠŒŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ";

// A valid character found in kLetters is a letter: UTF-8 sequences only ever
// match there at character boundaries.
bool IsKeptCharacter(std::string_view character) {
    if (character == "*" || character == "?") return true;
    // An invalid sequence is dropped before the search, so its stray bytes cannot match inside a
    // multi-byte letter of the table.
    if (utf8::DecodeAt(character, 0).codePoint == utf8::kInvalid) return false;
    return kLetters.find(character) != std::string_view::npos;
}

}  // namespace

FileExtensionCheck CheckFileExtension(std::string_view typed) {
    FileExtensionCheck check;
    if (typed.empty()) return check;

    std::string kept;
    for (const std::string_view character : utf8::Characters(typed)) {
        if (IsKeptCharacter(character)) kept += character;
    }
    check.extension = ToLowerCase(kept);
    // A text of "*" only would match every file, so it is emptied. For example, "**" becomes "",
    // and its length of 0 then flags the message, whereas an empty input returned earlier without
    // one.
    if (std::all_of(check.extension.begin(), check.extension.end(),
                    [](char c) { return c == '*'; }))
        check.extension.clear();

    // This counts characters, not bytes: "été" counts as 3.
    const int length = CharacterCount(check.extension);
    check.lengthMessageDue = length < 2 || length > 5;
    return check;
}

Message FileExtensionLengthMessage() {
    const Message message = Notice(
        "A file extension must consist of from 2 to 5 letters\n"
        "(optionally with wildcards '*' and '?')",
        "File extension", MessageIcon::Information);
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
    // A file without an extension passes only when whenNoExtension is set.
    if (fileExtension.empty()) return whenNoExtension;
    return MatchFileName(fileExtension, extension, false);
}

}  // namespace tarnwell
