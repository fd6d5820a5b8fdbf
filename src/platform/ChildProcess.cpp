/*
 * Starts a program with posix_spawnp, passing the arguments as its argv, and waits for it to end.
 * When output is captured, a pipe's write end becomes the child's standard output. The parent
 * reads that pipe to its end before waiting, so a child that fills the pipe is never left blocked.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/WholeFile.h"

extern char** environ;

namespace tarnwell {

ProgramResult RunProgram(const std::vector<std::string>& arguments, bool captureOutput) {
    ProgramResult result;
    if (arguments.empty()) return result;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    if (captureOutput && pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureOutput) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        // The parent's own write end must be closed first, or reading would never see the end of
        // the pipe.
        close(pipeEnds[1]);
        if (spawned == 0) ReadToEnd(pipeEnds[0], result.output);
        close(pipeEnds[0]);
    }
    if (spawned != 0) return result;

    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    result.started = true;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace tarnwell
