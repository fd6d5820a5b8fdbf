#pragma once
// `tarnwell-cli schedule SETUP.tnw --daily HH:MM | --weekly DAY HH:MM | --hourly`,
// `unschedule SETUP.tnw` and `schedules`: systemd user timers that run
// `tarnwell-cli backup-modified` on a setup file, kept in
// $XDG_CONFIG_HOME/systemd/user/ (default ~/.config/systemd/user/).

#include <cstdio>
#include <span>
#include <string>

namespace tarnwell::cli {

// True for "schedule", "unschedule" and "schedules".
bool IsScheduleCommand(const std::string& command);

// Where the units go and how they are enabled. A running user manager (its
// socket $XDG_RUNTIME_DIR/systemd/private) is told through `systemctl
// --user`; without one the timer is linked into timers.target.wants, which
// is what enabling does, so it starts with the next user manager.
struct ScheduleContext {
    std::string unitFolder;  // ends in "/"; empty when no home folder is known
    std::string cliPath;     // the full path of tarnwell-cli for ExecStart
    bool managerRunning = false;

    static ScheduleContext ForCurrentUser();
};

// 0 done; 1 the units were written or removed but systemctl failed;
// 2 bad usage, a setup that is not scheduled, or units that cannot be written.
int RunScheduleCommand(const std::string& command, std::span<const std::string> arguments,
                       const ScheduleContext& context, std::FILE* out, std::FILE* err);

}  // namespace tarnwell::cli
