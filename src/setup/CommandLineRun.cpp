/*
 * Reads the desktop program's arguments into a CommandLineRequest and builds the texts an
 * unattended run needs. ReadCommandLine scans from left to right. The first option decides the
 * action and ends the scan, so any words after it are dropped. Plain words are joined with single
 * blanks. A word equal to "shutdown" in any case sets the shutdown flag and still stays among the
 * words.
 */
#include "setup/CommandLineRun.h"

#include <algorithm>
#include <cctype>

#include "util/DateTime.h"

namespace tarnwell {
namespace {

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments) {
    CommandLineRequest request;
    for (const std::string& argument : arguments) {
        // Only text longer than one character counts as an option, so a lone "-" is kept as a
        // plain word.
        if (argument.size() > 1 && argument[0] == '-') {
            if (argument == "--help" || argument == "-h") {
                request.action = CommandLineRequest::Action::Help;
                return request;
            }
            if (argument == "--version") {
                request.action = CommandLineRequest::Action::Version;
                return request;
            }
            // Anything else starting with "-" is refused, including a differently cased "--HELP".
            request.action = CommandLineRequest::Action::Refused;
            request.refusedOption = argument;
            return request;
        }
        // "shutdown" is also appended to the words, so that word alone makes RunsUnattended true.
        if (Lowered(argument) == "shutdown") request.shutdown = true;
        if (!request.words.empty()) request.words += ' ';
        request.words += argument;
    }
    return request;
}

std::string CommandLineUsage(const std::string& program) {
    return "Usage: " + program + " [WORD ...] [shutdown]\n"
           "       " + program + " --help | --version\n"
           "\n"
           "Without arguments the main window opens. With any words, the program backs up\n"
           "new and modified files on the setup of the last run without asking, writes its\n"
           "report into the target folder, and then waits. With the word \"shutdown\" among\n"
           "them it then asks the system to power off, with a notice that cancels it.\n"
           "\n"
           "  -h, --help     show this text and end\n"
           "      --version  show the version and end\n";
}

std::string CommandLineReportFile(const std::string& targetFolder, std::time_t now) {
    std::string stamp = DateTimeText(now, false, false);
    // This turns the hour-minute separator into a dot, as the form shown in the header requires.
    std::replace(stamp.begin(), stamp.end(), ':', '.');
    // No separator is inserted: a target without a trailing "/" gives a file beside the folder
    // whose name starts with the folder's own name.
    return targetFolder + "_Backup report " + stamp + ".txt";
}

}  // namespace tarnwell
