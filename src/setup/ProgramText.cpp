/*
 * Holds the numbered program texts in one catalogue that is built on first use and shared by the
 * load and every lookup. LoadProgramText builds the path, loads into that catalogue and turns a
 * result below 1 into a readable message. GetText then reads language 0 from the same catalogue.
 */
#include "setup/ProgramText.h"

#include "platform/TextCatalogue.h"

namespace tarnwell {
namespace {

// Only language 0 is provided; every lookup asks for it.
constexpr int kCurrentLanguage = 0;

TextCatalogue& Catalogue() {
    // A function-local static is built on the first call, so the load and later lookups reach the
    // same object.
    static TextCatalogue catalogue;
    return catalogue;
}

std::string AtLine(const char* what, int line) {
    return std::string(what) + " at line " + std::to_string(line) + ".";
}

}  // namespace

std::string ProgramTextPath(const std::string& programFolder, const std::string& fileName) {
    if (programFolder.empty() || programFolder.ends_with('/')) return programFolder + fileName;
    return programFolder + "/" + fileName;
}

std::string ProgramTextLoadMessage(int code, const std::string& path) {
    switch (code) {
        case 0:
            return "No program text was read.";
        case -1:
            return "Cannot open file containing program text.\n" + path;
        case -2:
            return "Particular memory allocation error.";
        case -3:
            return "Too much program text.";
        case -4:
            return "Text not recovered.";
        case -6:
            return "File is empty.";
        case -7:
            return "Error reading file.";
        case -8:
            return "General memory allocation error.";
        default:
            break;
    }
    if (code < -1500) return AtLine("Duplicate in program text", -(code + 1500));
    if (code <= -1001) return AtLine("String too long", -(code + 1000));
    if (code <= -501) return AtLine("Missing string", -(code + 500));
    // Any other code, such as -5, is shown only as its number.
    return "Error " + std::to_string(code);
}

ProgramTextLoad LoadProgramText(const std::string& programFolder, const std::string& fileName) {
    const std::string path = ProgramTextPath(programFolder, fileName);
    const int result = Catalogue().Load(path);
    // Any result of 1 or more counts as success.
    if (result >= 1) return {true, {}};
    return {false, ProgramTextLoadMessage(result, path)};
}

std::string GetText(int id) {
    const std::string_view text = Catalogue().Find(id, kCurrentLanguage);
    // "~" marks a number that is defined but empty, so it is told apart from a missing one, though
    // both return "".
    if (text == "~") return {};
    return std::string(text);
}

}  // namespace tarnwell
