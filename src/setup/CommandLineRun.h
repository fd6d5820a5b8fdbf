#pragma once
// What a command line asks of the desktop program. Plain words run "Back up
// new and modified" unattended on the setup of the last run; the word
// "shutdown" as an argument of its own (any case) then shuts the computer
// down. Arguments starting with "-" are options: --help, -h and --version
// are answered on the terminal, any other is refused with the usage text.

#include <ctime>
#include <string>
#include <vector>

namespace tarnwell {

struct CommandLineRequest {
    enum class Action {
        Window,   // no words: the window alone; or words: the unattended run
        Help,     // print the usage text and end
        Version,  // print the version and end
        Refused,  // an unknown option: the usage text on standard error, exit 2
    };
    Action action = Action::Window;
    // The plain words, joined by blanks; empty when there are none.
    std::string words;
    bool shutdown = false;
    std::string refusedOption;

    bool RunsUnattended() const { return action == Action::Window && !words.empty(); }
};

// Reads the arguments after the program's name.
CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments);

// The text --help prints, naming the program as `program`.
std::string CommandLineUsage(const std::string& program);

// The report file of an unattended run: the target folder text unchanged,
// "_Backup report ", the local date and time of `now` as "2026-11-23 14.05",
// and ".txt". With a target ending in "/" the file lies inside the target.
std::string CommandLineReportFile(const std::string& targetFolder, std::time_t now);

}  // namespace tarnwell
