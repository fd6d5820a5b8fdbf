// Wildcard matching of names: "?" stands for one character, "*" for any run of
// characters. After a "*" the text is searched for the first occurrence of
// the next literal only; the match never goes back to try a later one.

#include <vector>

#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tarnwell {
namespace {

bool IsWildcard(std::string_view c) {
    return c == "*" || c == "?";
}

bool MatchCharacters(const std::vector<std::string_view>& text,
                     const std::vector<std::string_view>& pattern) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        if (j == pattern.size()) return i == text.size();
        const std::string_view p = pattern[j];
        if (p == "*") {
            std::size_t next = j;
            while (next < pattern.size() && IsWildcard(pattern[next])) ++next;
            if (next == pattern.size()) return true;
            while (i < text.size() && text[i] != pattern[next]) ++i;
            if (i == text.size()) return false;
            ++j;
        } else {
            if (i == text.size()) return false;
            if (p != "?" && text[i] != p) return false;
            ++i;
            ++j;
        }
    }
}

struct NameParts {
    std::string_view base;
    std::string_view extension;
    bool hasDot;
};

NameParts SplitAtLastDot(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {name, {}, false};
    return {name.substr(0, dot), name.substr(dot + 1), true};
}

// An empty pattern part asks for an empty name part (so "*." selects names
// without extension), where WildMatch would let an empty pattern match anything.
bool MatchPart(std::string_view text, std::string_view pattern, bool caseSensitive) {
    if (pattern.empty()) return text.empty();
    return WildMatch(text, pattern, caseSensitive);
}

}  // namespace

bool WildMatch(std::string_view text, std::string_view pattern, bool caseSensitive) {
    std::string foldedText;
    std::string foldedPattern;
    if (!caseSensitive) {
        foldedText = ToLowerCase(text);
        foldedPattern = ToLowerCase(pattern);
        text = foldedText;
        pattern = foldedPattern;
    }
    if (text == pattern) return true;
    if (pattern.empty()) return true;
    if (text.empty()) return pattern.find_first_not_of('*') == std::string_view::npos;
    return MatchCharacters(utf8::Characters(text), utf8::Characters(pattern));
}

bool MatchFileName(std::string_view name, std::string_view pattern, bool caseSensitive) {
    if (name.find_first_of("?*:/") != std::string_view::npos) return false;
    const std::size_t first = pattern.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    pattern = pattern.substr(first, pattern.find_last_not_of(' ') - first + 1);

    const NameParts patternParts = SplitAtLastDot(pattern);
    // A pattern without "." is matched against the whole name.
    if (!patternParts.hasDot) return WildMatch(name, pattern, caseSensitive);
    // A name without "." has an empty extension: "*.*" takes it, "*.txt" does not.
    const NameParts nameParts = SplitAtLastDot(name);
    return MatchPart(nameParts.base, patternParts.base, caseSensitive) &&
           MatchPart(nameParts.extension, patternParts.extension, caseSensitive);
}

}  // namespace tarnwell
