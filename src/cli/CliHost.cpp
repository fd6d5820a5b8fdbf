/*
 * Prints a message's title and text to the error stream. A message with only an Ok button returns
 * Ok at once. Otherwise the answer is the harmless one when the host is not interactive, or one
 * read line by line from the input stream until a reply fits the buttons.
 */
#include "cli/CliHost.h"

#include <cctype>
#include <string>

namespace tarnwell::cli {
namespace {

const char* Choices(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return "[o]k/[c]ancel";
        case MessageButtons::YesNoCancel:
            return "[y]es/[n]o/[c]ancel";
        default:
            return "[y]es/[n]o";
    }
}

}  // namespace

MessageAnswer CliHost::Ask(const Message& message) {
    // Flushing standard output first keeps the report printed so far ahead of the message when
    // both reach the same terminal.
    std::fflush(stdout);  // the report so far stands before the message
    if (!message.title.empty()) std::fprintf(err_, "%s:\n", message.title.c_str());
    std::fprintf(err_, "%s\n", message.text.c_str());
    if (message.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (!interactive_) {
        const MessageAnswer answer = HarmlessAnswer(message.buttons);
        std::fprintf(err_, "(no one to answer: %s)\n",
                     answer == MessageAnswer::No ? "No" : "Cancel");
        return answer;
    }
    return AskOnTerminal(message);
}

MessageAnswer CliHost::AskOnTerminal(const Message& message) {
    for (;;) {
        std::fprintf(err_, "%s? ", Choices(message.buttons));
        std::fflush(err_);
        char line[64];
        // End of input or a read error gives the harmless answer rather than asking forever.
        if (!std::fgets(line, sizeof line, in_)) return HarmlessAnswer(message.buttons);
        // Only the first character counts, in either case. A bare Enter takes the message's
        // default answer; a letter that does not fit the buttons, such as 'o' for yes/no, asks
        // again.
        switch (std::tolower(static_cast<unsigned char>(line[0]))) {
            case '\n':
                return message.defaultAnswer;
            case 'y':
                if (message.buttons != MessageButtons::OkCancel) return MessageAnswer::Yes;
                break;
            case 'n':
                if (message.buttons != MessageButtons::OkCancel) return MessageAnswer::No;
                break;
            case 'o':
                if (message.buttons == MessageButtons::OkCancel) return MessageAnswer::Ok;
                break;
            case 'c':
                if (message.buttons != MessageButtons::YesNo) return MessageAnswer::Cancel;
                break;
            default:
                break;
        }
    }
}

}  // namespace tarnwell::cli
