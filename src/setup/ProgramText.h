#pragma once
// The numbered program texts: loaded once at start-up from the catalogue file
// beside the program, looked up by number everywhere else.

#include <string>

namespace tarnwell {

struct ProgramTextLoad {
    bool ok = false;
    // On failure, the message to show (critical icon, empty title) before the
    // program ends.
    std::string message;
};

// Loads `fileName` from `programFolder` (a "/" is put between them unless the
// folder already ends with one). Replaces any texts loaded before; after a
// failure no text is loaded.
ProgramTextLoad LoadProgramText(const std::string& programFolder, const std::string& fileName);

// The text with number `id`, or "" when there is none (or nothing is loaded).
// A text defined as "~" is the empty text.
std::string GetText(int id);

// The catalogue path: `programFolder`, "/" unless it already ends with one, and
// `fileName`. An empty folder gives `fileName` alone.
std::string ProgramTextPath(const std::string& programFolder, const std::string& fileName);

// The message for a failed load with result `code` (0 or less) of the file at `path`.
std::string ProgramTextLoadMessage(int code, const std::string& path);

}  // namespace tarnwell
