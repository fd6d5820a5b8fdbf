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
// folder already ends with one).
ProgramTextLoad LoadProgramText(const std::string& programFolder, const std::string& fileName);

// The text with number `id`, or "" when there is none (or nothing is loaded).
std::string GetText(int id);

}  // namespace tarnwell
