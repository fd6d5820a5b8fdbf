/*
 * Runs a test body in a forked child and passes the text it returns back to the parent through a
 * pipe. When running as root, the child first switches to the "nobody" account so permission bits
 * apply to it; otherwise it keeps the caller's identity. The parent reads until the pipe closes,
 * waits for the child, and throws unless it exited with status 0.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace tarnwell::test {
namespace {

bool DropPrivileges() {
    if (geteuid() != 0) return true;
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // Groups must be dropped while still root, because after setuid they can no longer be changed;
    // the final geteuid check confirms root is really gone.
    return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0 && geteuid() != 0;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        // On an error or zero-byte write the rest is dropped, so the parent receives shorter text.
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

std::string RunUnprivileged(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(channel[0]);
        if (!DropPrivileges()) _exit(3);
        // An exception escaping body ends the child abnormally, which the parent reports as a
        // failure.
        WriteAll(channel[1], body());
        close(channel[1]);
        _exit(0);  // no exit handlers: the parent's test state stays its own
    }
    // The parent closes its write end so that read returns 0 once the child finishes; otherwise
    // the loop would never end.
    close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    // Waiting only after draining the pipe avoids a deadlock when the child writes more than the
    // pipe can hold.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("unprivileged child failed");
    return result;
}

void OpenToOthers(const std::string& path) {
    if (chmod(path.c_str(), 0755) != 0) throw std::runtime_error("chmod failed for " + path);
}

}  // namespace tarnwell::test
