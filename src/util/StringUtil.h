#pragma once
// Text operations shared by the whole program. Texts are UTF-8 byte strings;
// "characters" are code points, and bytes that are not valid UTF-8 count as
// one character each and pass through every operation unchanged.
// Positions are 1-based, as callers count them ("start 1" = the whole text).

#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

// The first n characters; the whole text if n >= its length; "" if n <= 0.
std::string SafeLeft(std::string_view text, int n);
// The text without its last n characters; "" if it is not longer than n.
std::string DropRight(std::string_view text, int n);

// True if no character of the text is an accented letter of the fast-path set.
bool HasNoAccentedLetter(std::string_view text);
// Case conversion by the program's own tables of Western letters, the same in
// every locale; other characters (and "ß" when upper-casing) are kept.
std::string ToUpperCase(std::string_view text);
std::string ToLowerCase(std::string_view text);
// The form used where case must not matter (comparison only, never for I/O).
std::string CanonicalPathCase(std::string_view path);

std::string RepeatString(std::string_view text, int n);

// Splits text[start..] at delimiter, appending the parts to `parts`; returns
// the number of parts appended (0 for an empty rest, `parts` untouched).
int SplitString(std::string_view text, std::string_view delimiter, int start,
                std::vector<std::string>& parts, bool trimParts);
// items[first..last] (-1 = the list's bound) each followed by delimiter; the
// final delimiter is dropped unless keepLastDelimiter.
std::string JoinList(const std::vector<std::string>& items, std::string_view delimiter,
                     bool keepLastDelimiter, int first = -1, int last = -1);
// Cuts text at CR LF into trimmed, non-blank lines (replacing `lines`).
int SplitLines(std::string_view text, std::vector<std::string>& lines, bool lowerCase);
// Removes every run of the given characters from position start on.
std::string RemoveChars(std::string_view text, std::string_view characters, int start = 1);

// "?" is one character, "*" any run; after a "*" only the first occurrence of
// the next literal is tried. An empty pattern matches every text.
bool WildMatch(std::string_view text, std::string_view pattern, bool caseSensitive);
// Base and extension (split at the last ".") are matched separately: "*.*"
// matches every name, "*." names without extension, "*.tnw" names ending in
// ".tnw". A pattern without "." is matched against the whole name. A name
// holding "?", "*", ":" or "/" never matches; a blank pattern matches all.
bool MatchFileName(std::string_view name, std::string_view pattern, bool caseSensitive);

// Number of characters (code points, invalid bytes counted singly).
int CharacterCount(std::string_view text);

}  // namespace tarnwell
