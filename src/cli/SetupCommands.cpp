/*
 * Carries out `new`, `show` and `set` on one setup file. RunSetupCommand splits the arguments
 * against the setup option forms, then hands off to the command's runner. Each runner first
 * insists on exactly one operand. `new` fills an empty Setup through ApplySetupChanges with
 * creating set. `set` reads the file as written and then applies the changes to it. `show` only
 * reads the file and prints DescribeSetup. Every refusal returns through UsageFailure before Save
 * is reached, so a refused command never calls SaveSetupToFile.
 */
#include "cli/SetupCommands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/CommandArguments.h"
#include "cli/CommandErrors.h"
#include "cli/SetupChanges.h"
#include "cli/SetupDescription.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "setup/SetupFileName.h"

namespace tarnwell::cli {
namespace {

// Zero operands and two or more get different messages; only exactly one passes.
bool OneSetupFile(const CommandArguments& split, std::string& error) {
    if (split.operands.size() == 1) return true;
    error = split.operands.empty() ? "no setup file given" : "give one setup file only";
    return false;
}

int Save(const std::string& path, const Setup& setup, const char* done, std::FILE* out,
         std::FILE* err) {
    if (!SaveSetupToFile(path, setup)) {
        // errno is copied at once, because building the message and calling UsageFailure may
        // overwrite it.
        const int error = errno;
        return UsageFailure(err, "cannot write the setup file " + path + ": " +
                                     std::strerror(error) + " (nothing was changed)");
    }
    std::fprintf(out, "%s %s\n", done, path.c_str());
    return 0;
}

int RunNew(const CommandArguments& split, std::FILE* out, std::FILE* err) {
    std::string error;
    if (!OneSetupFile(split, error)) return UsageFailure(err, error);
    // Made absolute so that the messages and the saved path name the full location; only the last
    // component is checked for the setup file name.
    const std::string path = std::filesystem::absolute(split.operands.front()).string();
    if (!HasSetupFileName(std::filesystem::path(path).filename().string())) return UsageFailure(err, path + ": a setup file's name ends in .tnw");
    const auto changes = ReadSetupChanges(split.options, error);
    if (!changes) return UsageFailure(err, error);

    // lstat does not follow a symbolic link, so a link at the path is refused as "not a setup
    // file" even with --force. A path lstat cannot see goes on to be created.
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return UsageFailure(err, path + " exists and is not a setup file");
        if (!changes->force)
            return UsageFailure(err, path + " exists; add --force to replace it");
    }
    Setup setup;
    // Passing true makes ApplySetupChanges demand both folders, since a new setup has none to
    // keep.
    if (!ApplySetupChanges(*changes, true, setup, error)) return UsageFailure(err, error);
    return Save(path, setup, "Saved the new setup in", out, err);
}

int RunShow(const CommandArguments& split, std::FILE* out, std::FILE* err) {
    std::string error;
    if (!OneSetupFile(split, error)) return UsageFailure(err, error);
    // Unlike `new`, `show` and `set` use the operand as given, not made absolute.
    const std::string& path = split.operands.front();
    Setup setup;
    const int code = ReadSetupFileAsWritten(path, setup);
    if (code != 0) return UsageFailure(err, path + ": " + SetupFileErrorText(code));
    std::fputs(DescribeSetup(setup).c_str(), out);
    return 0;
}

int RunSet(const CommandArguments& split, std::FILE* out, std::FILE* err) {
    std::string error;
    if (!OneSetupFile(split, error)) return UsageFailure(err, error);
    const auto changes = ReadSetupChanges(split.options, error);
    if (!changes) return UsageFailure(err, error);
    // Checked before Empty, so `set FILE --force` gets this message rather than "nothing to
    // change".
    if (changes->force) return UsageFailure(err, "--force goes with the new command only");
    if (changes->Empty()) return UsageFailure(err, "nothing to change: give at least one option");

    const std::string& path = split.operands.front();
    Setup setup;
    // Reading first means every field without an option keeps the file's value.
    const int code = ReadSetupFileAsWritten(path, setup);
    if (code != 0) return UsageFailure(err, path + ": " + SetupFileErrorText(code));
    if (!ApplySetupChanges(*changes, false, setup, error)) return UsageFailure(err, error);
    return Save(path, setup, "Saved the changed setup in", out, err);
}

}  // namespace

bool IsSetupCommand(const std::string& command) {
    return command == "new" || command == "show" || command == "set";
}

int RunSetupCommand(const std::string& command, std::span<const std::string> arguments,
                    std::FILE* out, std::FILE* err) {
    std::string error;
    // `show` gets an empty option list, so any option given to it is refused by
    // SplitCommandArguments.
    const auto split = SplitCommandArguments(
        arguments, command == "show" ? std::span<const OptionForm>() : SetupOptionForms(),
        error);
    if (!split) return UsageFailure(err, error);
    if (command == "new") return RunNew(*split, out, err);
    if (command == "show") return RunShow(*split, out, err);
    // Any command name other than new or show runs as set, so callers pass only names
    // IsSetupCommand accepts.
    return RunSet(*split, out, err);
}

}  // namespace tarnwell::cli
