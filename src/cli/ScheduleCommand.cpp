/*
 * Carries out the three schedule commands against the systemd user unit folder. RunScheduleCommand
 * splits the arguments, refuses when no unit folder is known, and hands off to Schedule,
 * Unschedule or ListSchedules. Each of these builds the same four paths through UnitFilesOf from
 * the setup file's normalized full path. Schedule checks everything and reads the setup before it
 * writes the service and timer units. It then enables the timer through systemctl --user, or, with
 * no user manager running, by linking it into timers.target.wants itself. Unschedule undoes both
 * routes, and ListSchedules reads the timers back from their own lines.
 */
#include "cli/ScheduleCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/CommandArguments.h"
#include "cli/CommandErrors.h"
#include "cli/ScheduleUnits.h"
#include "platform/ChildProcess.h"
#include "platform/WholeFile.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"

namespace tarnwell::cli {
namespace {

namespace fs = std::filesystem;

// Value counts: --daily takes HH:MM, --weekly takes DAY and HH:MM, --hourly takes none. Only
// schedule gets these forms, so unschedule and schedules reject every option as unknown.
constexpr OptionForm kScheduleOptions[] = {{"--daily", 1}, {"--weekly", 2}, {"--hourly", 0}};
constexpr const char* kWantsFolder = "timers.target.wants/";

// The unit name and the three files that belong to it: both units in the unit folder and the
// enabling link in its timers.target.wants folder.
struct UnitFiles {
    std::string name;
    std::string service;
    std::string timer;
    std::string wantsLink;
};

UnitFiles UnitFilesOf(const ScheduleContext& context, const std::string& setupPath) {
    const std::string name = ScheduleUnitName(setupPath);
    return {name, context.unitFolder + name + ".service", context.unitFolder + name + ".timer",
            context.unitFolder + kWantsFolder + name + ".timer"};
}

// Uses lstat, so a link whose target is missing still counts as present.
bool Exists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// Normalized but with links left unresolved, so "./a.tnw" and its full spelling give the same path
// and thus the same unit name, while a path through a linked folder gives another.
std::string FullPath(const std::string& path) {
    return fs::absolute(path).lexically_normal().string();
}

bool Systemctl(const std::vector<std::string>& arguments, std::FILE* err) {
    std::vector<std::string> command{"systemctl", "--user"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Flushes every stdio stream first so the messages already printed come out before anything
    // the child writes.
    std::fflush(nullptr);
    const ProgramResult result = RunProgram(command, false);
    if (result.started && result.exitStatus == 0) return true;
    std::string shown;
    // Joins the command words with single blanks, only for the error message.
    for (const std::string& word : command) shown += (shown.empty() ? "" : " ") + word;
    std::fprintf(err, "tarnwell-cli: '%s' failed%s\n", shown.c_str(),
                 result.started ? "" : " to start");
    return false;
}

// The timer's calendar from the options; nothing, with `error`, unless
// exactly one of them is given and its values are good.
std::optional<std::string> CalendarOf(const std::vector<GivenOption>& options,
                                      std::string& error) {
    // Counts options, not kinds: none, two different ones, or the same one twice all fail here.
    // The value counts were checked while splitting, so values[0] and values[1] exist.
    if (options.size() != 1) {
        error = "give one of --daily HH:MM, --weekly DAY HH:MM or --hourly";
        return std::nullopt;
    }
    const GivenOption& option = options.front();
    if (option.name == "--daily") return DailyCalendar(option.values[0], error);
    if (option.name == "--weekly") return WeeklyCalendar(option.values[0], option.values[1], error);
    // Only --hourly is left, because the split refused any other name.
    return std::string(kHourlyCalendar);
}

bool WriteUnit(const std::string& path, const std::string& text, std::FILE* err) {
    if (ReplaceFileContents(path, text)) return true;
    // errno is saved before fprintf can change it.
    const int error = errno;
    std::fprintf(err, "tarnwell-cli: cannot write %s: %s\n", path.c_str(), std::strerror(error));
    return false;
}

// Enables the written timer; the message says how.
int EnableTimer(const ScheduleContext& context, const UnitFiles& units, std::FILE* out,
                std::FILE* err) {
    const std::string timer = units.name + ".timer";
    if (context.managerRunning) {
        // daemon-reload makes the manager read the new files, enable links the timer, and restart
        // starts it or, if it already runs, puts a changed calendar into effect. The first failure
        // skips the rest.
        if (!Systemctl({"daemon-reload"}, err) || !Systemctl({"enable", timer}, err) ||
            !Systemctl({"restart", timer}, err)) {
            // The unit files stay in place, so the setup counts as scheduled and unschedule can
            // remove them.
            std::fprintf(err, "tarnwell-cli: the units are written but %s is not running\n",
                         timer.c_str());
            return 1;
        }
        std::fprintf(out, "Enabled and started %s with systemctl --user.\n", timer.c_str());
        return 0;
    }
    std::error_code error;
    // Errors of these two steps are ignored, and symlink below reports what matters. Any old link
    // is removed first because symlink fails on an existing path.
    fs::create_directories(context.unitFolder + kWantsFolder, error);
    fs::remove(units.wantsLink, error);
    // The link points at the timer's full path, since units.timer is built from the unit folder.
    if (symlink(units.timer.c_str(), units.wantsLink.c_str()) != 0) {
        const int code = errno;
        std::fprintf(err, "tarnwell-cli: cannot enable %s: %s: %s\n", timer.c_str(),
                     units.wantsLink.c_str(), std::strerror(code));
        return 1;
    }
    std::fprintf(out,
                 "No user service manager is running, so %s was enabled by linking it into\n"
                 "%s%s: it starts with your next session's user manager (or at once\n"
                 "after 'systemctl --user daemon-reload && systemctl --user start %s').\n"
                 "'loginctl enable-linger' keeps a user manager running without a login.\n",
                 timer.c_str(), context.unitFolder.c_str(), kWantsFolder, timer.c_str());
    return 0;
}

// systemd refuses a program path with quotes, "\" or control characters, and
// does not expand "$" in it.
bool SystemdRunsProgramAt(const std::string& path) {
    // An empty path is refused too; ForCurrentUser leaves the path empty when /proc/self/exe
    // cannot be read.
    return !path.empty() && std::none_of(path.begin(), path.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '"' || c == '\'' || c == '\\' || c == '$' || byte < 0x20 || byte == 0x7f;
    });
}

int Schedule(const CommandArguments& split, const ScheduleContext& context, std::FILE* out,
             std::FILE* err) {
    std::string error;
    // Every check and the reading of the setup come before anything is written, so a usage failure
    // leaves the unit folder as it was.
    if (split.operands.size() != 1)
        return UsageFailure(err, split.operands.empty() ? "no setup file given"
                                                        : "give one setup file only");
    const auto calendar = CalendarOf(split.options, error);
    if (!calendar) return UsageFailure(err, error);
    if (!SystemdRunsProgramAt(context.cliPath))
        return UsageFailure(err,
                            "systemd does not run a program whose path holds quotes, \\, $ or "
                            "control characters: " + context.cliPath);
    const std::string setupPath = FullPath(split.operands.front());
    Setup setup;
    // Reading the setup proves the file exists and parses; nothing else of its contents is used
    // here.
    const int code = ReadSetupFileAsWritten(setupPath, setup);
    if (code != 0) return UsageFailure(err, setupPath + ": " + SetupFileErrorText(code));

    const UnitFiles units = UnitFilesOf(context, setupPath);
    std::error_code made;
    // A failure here is not reported on its own; it shows up as the write error below.
    fs::create_directories(context.unitFolder, made);
    if (!WriteUnit(units.service, ServiceUnitText(context.cliPath, setupPath), err) ||
        !WriteUnit(units.timer, TimerUnitText(setupPath, *calendar, units.name), err)) {
        // On either failed write the service file is removed and the command ends with status 2,
        // without enabling anything.
        std::remove(units.service.c_str());
        return kExitUsage;
    }
    std::fprintf(out, "Wrote %s\nand %s (OnCalendar=%s, Persistent=true).\n",
                 units.service.c_str(), units.timer.c_str(), calendar->c_str());
    return EnableTimer(context, units, out, err);
}

int Unschedule(const CommandArguments& split, const ScheduleContext& context, std::FILE* out,
               std::FILE* err) {
    if (split.operands.size() != 1 || !split.options.empty())
        return UsageFailure(err, "unschedule takes one setup file and no options");
    const std::string setupPath = FullPath(split.operands.front());
    const UnitFiles units = UnitFilesOf(context, setupPath);
    // A setup counts as scheduled when either unit file exists, so a half-removed schedule can
    // still be cleaned up.
    if (!Exists(units.timer) && !Exists(units.service))
        return UsageFailure(err, setupPath + " is not scheduled (no " + units.timer + ")");

    int status = 0;
    // disable --now stops the timer and drops its enabling while the manager still knows the unit;
    // the files are removed after that.
    if (context.managerRunning && !Systemctl({"disable", "--now", units.name + ".timer"}, err))
        status = 1;
    // Each of the three files is removed even after an earlier failure. A file already gone
    // (ENOENT) is not an error, which covers a timer never enabled or a link already removed by
    // disable.
    for (const std::string& path : {units.wantsLink, units.timer, units.service}) {
        if (unlink(path.c_str()) != 0 && errno != ENOENT) {
            std::fprintf(err, "tarnwell-cli: cannot remove %s: %s\n", path.c_str(),
                         std::strerror(errno));
            status = 1;
        }
    }
    // The reload makes the manager forget the removed units.
    if (context.managerRunning && !Systemctl({"daemon-reload"}, err)) status = 1;
    std::fprintf(out, "Removed %s.timer and %s.service%s.\n", units.name.c_str(),
                 units.name.c_str(), context.managerRunning ? " and stopped the timer" : "");
    return status;
}

// The rest of the first line that starts with `key` after its blanks.
std::string LineValue(const std::string& text, const std::string& key) {
    // Walks line by line: end is the line's newline or the end of the text, and start skips
    // leading blanks (not tabs) but never passes end. For example, for "OnCalendar=*-*-*
    // 02:00:00\n" and key "OnCalendar=" the result is "*-*-* 02:00:00". With no matching line the
    // result is empty.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        start = std::min(text.find_first_not_of(' ', start), end);
        if (text.compare(start, key.size(), key) == 0)
            return text.substr(start + key.size(), end - start - key.size());
        start = end + 1;
    }
    return "";
}

std::string NextRun(const ScheduleContext& context, const std::string& name,
                    const std::string& calendar) {
    // A running manager is asked for the timer's own next elapse. Otherwise the next time is
    // computed from the calendar alone, and "unknown" is shown when both give nothing.
    if (context.managerRunning) {
        const ProgramResult shown = RunProgram({"systemctl", "--user", "show", name + ".timer",
                                                "--property=NextElapseUSecRealtime", "--value"},
                                               true);
        // Only the first line of the output is kept.
        std::string next = shown.output.substr(0, shown.output.find('\n'));
        if (shown.exitStatus == 0 && !next.empty()) return next;
    }
    const ProgramResult computed =
        RunProgram({"systemd-analyze", "calendar", "--iterations=1", calendar}, true);
    const std::string next = LineValue(computed.output, "Next elapse: ");
    return computed.exitStatus == 0 && !next.empty() ? next : "unknown";
}

int ListSchedules(const CommandArguments& split, const ScheduleContext& context, std::FILE* out,
                  std::FILE* err) {
    if (!split.operands.empty() || !split.options.empty())
        return UsageFailure(err, "schedules takes no setup files and no options");
    std::vector<std::string> timers;
    std::error_code error;
    // With the error_code form, a missing or unreadable folder yields no entries, and the command
    // reports that nothing is scheduled.
    for (const auto& entry : fs::directory_iterator(context.unitFolder, error)) {
        const std::string name = entry.path().filename().string();
        // Only files with the unit prefix count; the six characters of ".timer" are dropped to get
        // the unit name.
        if (name.starts_with(kScheduleUnitPrefix) && name.ends_with(".timer"))
            timers.push_back(name.substr(0, name.size() - 6));
    }
    // Sorted so the listing comes out in the same order on each run.
    std::sort(timers.begin(), timers.end());
    if (timers.empty()) std::fprintf(out, "No backups are scheduled.\n");
    for (const std::string& name : timers) {
        std::string text;
        // An unreadable timer leaves the text empty, so its setup and calendar print empty.
        ReadWholeFile(context.unitFolder + name + ".timer", text);
        const std::string calendar = LineValue(text, "OnCalendar=");
        // The wants link is what both ways of enabling leave behind, so its presence stands for
        // enabled.
        const bool enabled = Exists(context.unitFolder + kWantsFolder + name + ".timer");
        std::fprintf(out, "%s: setup %s; OnCalendar=%s; next run %s; %s\n", name.c_str(),
                     LineValue(text, kSetupComment).c_str(), calendar.c_str(),
                     NextRun(context, name, calendar).c_str(),
                     enabled ? "enabled" : "not enabled");
    }
    return 0;
}

std::string ConfigHome() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only absolute values are taken. A relative or empty setting falls back to HOME, and with
    // neither the result is empty, which RunScheduleCommand refuses.
    if (config && config[0] == '/') return config;
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + "/.config" : "";
}

bool UserManagerRunning() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The manager counts as running when its private socket exists; a missing or relative
    // XDG_RUNTIME_DIR means not running.
    if (!runtime || runtime[0] != '/') return false;
    struct stat status {};
    const std::string socket = std::string(runtime) + "/systemd/private";
    return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

bool IsScheduleCommand(const std::string& command) {
    return command == "schedule" || command == "unschedule" || command == "schedules";
}

ScheduleContext ScheduleContext::ForCurrentUser() {
    ScheduleContext context;
    const std::string configHome = ConfigHome();
    if (!configHome.empty()) context.unitFolder = configHome + "/systemd/user/";
    std::error_code error;
    // The running executable's own path, written into ExecStart. On error it stays empty and
    // schedule refuses it.
    context.cliPath = fs::read_symlink("/proc/self/exe", error).string();
    context.managerRunning = UserManagerRunning();
    return context;
}

int RunScheduleCommand(const std::string& command, std::span<const std::string> arguments,
                       const ScheduleContext& context, std::FILE* out, std::FILE* err) {
    std::string error;
    const auto split = SplitCommandArguments(
        arguments, command == "schedule" ? std::span<const OptionForm>(kScheduleOptions)
                                         : std::span<const OptionForm>(),
        error);
    if (!split) return UsageFailure(err, error);
    // Checked after the split, so a usage error in the arguments is reported first, and before the
    // dispatch, because every command builds its paths from this folder.
    if (context.unitFolder.empty())
        return UsageFailure(err, "neither XDG_CONFIG_HOME nor HOME names a folder for the units");
    if (command == "schedule") return Schedule(*split, context, out, err);
    if (command == "unschedule") return Unschedule(*split, context, out, err);
    // Every command other than schedule and unschedule lists; IsScheduleCommand gives the three
    // names this dispatch expects.
    return ListSchedules(*split, context, out, err);
}

}  // namespace tarnwell::cli
