#include "platform/Shutdown.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <utility>

extern char** environ;

namespace tarnwell {
namespace {

// The comment the system shows with its shutdown notice.
constexpr const char* kCancelOfferComment = "Cancellation possible.\nSee comment below";

// Runs the program with the arguments and waits for it; false only when it
// could not be started.
bool RunWithoutShell(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    return true;
}

}  // namespace

std::vector<std::string> ShutdownArguments(const std::string& program, bool withCancelOffer) {
    std::vector<std::string> arguments{program, "-P", "+" + std::to_string(kShutdownDelayMinutes)};
    if (withCancelOffer) arguments.emplace_back(kCancelOfferComment);
    return arguments;
}

std::vector<std::string> AbortShutdownArguments(const std::string& program) {
    return {program, "-c"};
}

SystemShutdownRequester::SystemShutdownRequester(std::string program)
    : program_(std::move(program)) {}

bool SystemShutdownRequester::RequestShutdown(bool withCancelOffer) {
    return RunWithoutShell(ShutdownArguments(program_, withCancelOffer));
}

bool SystemShutdownRequester::AbortShutdown() {
    return RunWithoutShell(AbortShutdownArguments(program_));
}

}  // namespace tarnwell
