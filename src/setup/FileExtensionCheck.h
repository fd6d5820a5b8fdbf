#pragma once
// The file-extension filter of a setup: cleaning what the user typed, and
// testing file names against it.

#include <string>
#include <string_view>

#include "platform/Interaction.h"

namespace tarnwell {

struct FileExtensionCheck {
    std::string extension;  // the cleaned, lower-cased text to put back
    bool lengthMessageDue = false;
};

// Keeps only the Western letters of the case tables, "*" and "?" (digits,
// dots, spaces and everything else go), lower-cases them and empties a text
// of "*" only. A non-empty input that ends up with fewer than 2 or more than
// 5 characters asks for the length message; the text is kept all the same.
FileExtensionCheck CheckFileExtension(std::string_view typed);

// "A file extension must consist of from 2 to 5 letters" ..., titled "File extension".
Message FileExtensionLengthMessage();

// The check as the window runs it on leaving the box and the operations run
// it before they start: the setup's extension is replaced by the cleaned text
// and the length message shown when due.
void RevalidateFileExtension(std::string& extension, Interaction& interaction);

// True when `extension` is empty. Otherwise the lower-cased extension of
// fileName is matched against it as a wildcard pattern; a file without an
// extension gives whenNoExtension.
bool FileExtensionMatches(std::string_view fileName, std::string_view extension,
                          bool whenNoExtension);

}  // namespace tarnwell
