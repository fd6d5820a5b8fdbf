#pragma once
// A catalogue of numbered texts read from a UTF-8 text file.
//
// File format: blank lines and lines starting with "#" are ignored; every other
// line is a number (0 to 32767), one tab and the text. "\n" in a text stands for
// a line break. Text after the tab is taken as it stands, trailing blanks
// included; a carriage return ending the line and a byte-order mark starting the
// file are dropped. All texts of a file belong to language 0.

#include <string>
#include <string_view>
#include <unordered_map>

namespace tarnwell {

// Results of TextCatalogue::Load other than a count of texts. Line numbers count
// every line of the file from 1, blank and comment lines included.
namespace catalogue_code {
inline constexpr int kNoTextRead = 0;      // the file holds no entry
inline constexpr int kCannotOpen = -1;     // the file cannot be opened
inline constexpr int kTooMuchText = -3;    // the file is larger than kMaxFileBytes
inline constexpr int kFileEmpty = -6;      // the file has no bytes
inline constexpr int kReadError = -7;      // reading failed (a folder, an I/O error)
inline constexpr int kMalformedLine = -9;  // a line that is not a number, a tab and a text
// An entry without text at a line beyond kMaxReportedLine (the code below cannot
// carry the line number there without being mistaken for another kind).
inline constexpr int kMissingTextLate = -10;
// A text that is too long at a line beyond kMaxReportedLine.
inline constexpr int kTextTooLongLate = -11;
inline constexpr int kMissingTextBase = -500;   // minus the line: an entry without text
inline constexpr int kTextTooLongBase = -1000;  // minus the line: a text over kMaxTextChars
inline constexpr int kDuplicateBase = -1500;    // minus the line: a number defined twice
inline constexpr int kMaxReportedLine = 500;
}  // namespace catalogue_code

class TextCatalogue {
  public:
    static constexpr int kMaxTextChars = 1024;
    static constexpr long long kMaxFileBytes = 16LL * 1024 * 1024;
    static constexpr int kMaxNumber = 32767;

    // Replaces the catalogue with the texts of the file at `path`. Returns the
    // number of texts loaded (1 or more), or a code of catalogue_code (0 or
    // less), in which case the catalogue is left empty. The first faulty line
    // in file order decides the code.
    int Load(const std::string& path);

    // The text of `number` in `language`, or an empty view when there is none.
    std::string_view Find(int number, int language) const;

  private:
    std::unordered_map<int, std::string> texts_;
};

}  // namespace tarnwell
