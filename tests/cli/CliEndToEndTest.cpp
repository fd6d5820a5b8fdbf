// tarnwell-cli run as a separate process on real trees: exit codes, standard
// output, standard error and the report file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/ScopedEnvironment.h"
#include "support/ScopedMount.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

namespace fs = std::filesystem;
using test::TempTree;

struct Outcome {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

class CliEndToEnd : public ::testing::Test {
  protected:
    // Runs tarnwell-cli with the arguments, standard input from /dev/null, in
    // the folder `workingFolder` when one is given. A run that hangs is ended
    // after a minute (exit status 124).
    Outcome Run(const std::vector<std::string>& arguments, const std::string& workingFolder = "") {
        std::string command = "timeout 60 " + std::string(TARNWELL_BIN_DIR) + "/tarnwell-cli";
        if (!workingFolder.empty()) command = "cd '" + workingFolder + "' && " + command;
        for (const std::string& argument : arguments) command += " '" + argument + "'";
        command += " >'" + tree.Path("out.txt") + "' 2>'" + tree.Path("err.txt") + "' </dev/null";
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = tree.ReadFile("out.txt");
        outcome.err = tree.ReadFile("err.txt");
        return outcome;
    }

    // A setup backing up the whole source (both top folders with everything below).
    std::string WriteSetup(const std::string& name, const std::string& target,
                           const std::string& reportFile = "", const std::string& source = "") {
        std::string text = (source.empty() ? tree.Path("src/") : source) + "\r\n" + target + "\r\n";
        for (const char* number :
             {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 1 ", " 4 ", " 0 ", " 0 ", " 0 ", " 0 "})
            text += std::string(number) + "\r\n";
        text += "\r\n" + reportFile + "\r\n 2 \r\nalpha\r\nbeta\r\n\r\n";
        return tree.WriteFile(name, text);
    }

    void MakeSource(const std::string& folder = "src") {
        tree.WriteFile(folder + "/top.txt", "top");
        tree.WriteFile(folder + "/alpha/one.txt", "one");
        tree.WriteFile(folder + "/alpha/deep/two.txt", "two two");
        tree.WriteFile(folder + "/beta/three.txt", "three");
        tree.WriteFile(folder + "/beta/odd \xff name", "odd bytes in the name");
        tree.MakeSymlink(folder + "/alpha/link", "one.txt");
        tree.MakeFolder("tgt");
    }

    TempTree tree;
    // Every backup that ends well is noted in the user's store, and schedules
    // go to the user's unit folder: both inside the tree.
    test::ScopedEnvironment config{"XDG_CONFIG_HOME", tree.Path("config")};
    test::ScopedEnvironment runtime{"XDG_RUNTIME_DIR", tree.Path("run")};
};

// Compares two trees entry by entry: kinds, contents, link texts and
// last-write times to the second.
void ExpectSameTrees(const fs::path& left, const fs::path& right) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::recursive_directory_iterator(left))
        entries.push_back(fs::relative(entry.path(), left));
    std::size_t rightCount = 0;
    for (auto it = fs::recursive_directory_iterator(right);
         it != fs::recursive_directory_iterator(); ++it)
        ++rightCount;
    EXPECT_EQ(entries.size(), rightCount);
    for (const fs::path& relative : entries) {
        const fs::path a = left / relative, b = right / relative;
        struct stat sa {
        }, sb{};
        ASSERT_EQ(lstat(a.c_str(), &sa), 0) << a;
        ASSERT_EQ(lstat(b.c_str(), &sb), 0) << b;
        EXPECT_EQ(sa.st_mode & S_IFMT, sb.st_mode & S_IFMT) << relative;
        if (S_ISDIR(sa.st_mode)) continue;
        EXPECT_EQ(sa.st_mtim.tv_sec, sb.st_mtim.tv_sec) << relative;
        if (S_ISLNK(sa.st_mode)) {
            EXPECT_EQ(fs::read_symlink(a), fs::read_symlink(b)) << relative;
        } else {
            EXPECT_EQ(sa.st_size, sb.st_size) << relative;
            EXPECT_EQ(std::system(("cmp -s '" + a.string() + "' '" + b.string() + "'").c_str()), 0)
                << relative;
        }
    }
}

TEST_F(CliEndToEnd, BackupAllThenCheckFindsNothingAndTreesAreIdentical) {
    MakeSource();
    const std::string setup = WriteSetup("s.tnw", tree.Path("tgt/"));

    const Outcome backup = Run({"backup-all", setup, "--report-mode", "none"});
    EXPECT_EQ(backup.exitStatus, 0) << backup.err;
    EXPECT_NE(backup.out.find("Number of files copied: 6\n"), std::string::npos) << backup.out;
    ExpectSameTrees(tree.Path("src"), tree.Path("tgt"));

    const Outcome check = Run({"check", setup});
    EXPECT_EQ(check.exitStatus, 0) << check.err;
    EXPECT_NE(check.out.find("All files backed up.\n"), std::string::npos) << check.out;
    EXPECT_FALSE(fs::exists(tree.Path("tgt/_Backup report"))) << "a check writes no report";
}

TEST_F(CliEndToEnd, ReportFileIsStartedThenAppendedUnlessOverwriteIsAsked) {
    MakeSource();
    const std::string report = tree.Path("report.txt");
    const std::string setup = WriteSetup("s.tnw", tree.Path("tgt/"), report);

    ASSERT_EQ(Run({"backup-modified", setup}).exitStatus, 0);
    const std::string first = tree.ReadFile("report.txt");
    EXPECT_EQ(first.rfind("Current date/time: ", 0), 0u) << "a new file starts with its heading";
    EXPECT_NE(first.find("Number of files copied: 6\r\n"), std::string::npos);

    ASSERT_EQ(Run({"backup-modified", setup}).exitStatus, 0);
    const std::string second = tree.ReadFile("report.txt");
    EXPECT_EQ(second.rfind(first, 0), 0u) << "appended after the first report";
    EXPECT_NE(second.find("\r\n---", first.size()), std::string::npos) << "with a hyphen row";

    ASSERT_EQ(Run({"backup-modified", setup, "--report-mode", "overwrite"}).exitStatus, 0);
    const std::string third = tree.ReadFile("report.txt");
    EXPECT_EQ(third.rfind("Current date/time: ", 0), 0u);
    EXPECT_LT(third.size(), second.size());
}

TEST_F(CliEndToEnd, ExitStatusTellsUsageFailuresErrorsAndSuccess) {
    MakeSource();
    EXPECT_EQ(Run({}).exitStatus, 2);
    EXPECT_EQ(Run({"--version"}).exitStatus, 0);

    const Outcome missing = Run({"check", tree.Path("nowhere.tnw")});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_NE(missing.err.find("nowhere.tnw --- "), std::string::npos) << missing.err;

    const std::string noTarget = WriteSetup("gone.tnw", tree.Path("gone/"));
    const Outcome gone = Run({"backup-modified", noTarget});
    EXPECT_EQ(gone.exitStatus, 2);
    EXPECT_NE(gone.err.find("Target folder does not exist"), std::string::npos) << gone.err;

    // A file standing where a target folder must go: the copy into it fails
    // and is counted, and nobody is asked (standard input is not a terminal).
    tree.WriteFile("tgt/alpha", "in the way");
    const std::string setup = WriteSetup("s.tnw", tree.Path("tgt/"));
    const Outcome blocked = Run({"backup-modified", setup, "--report-mode", "none"});
    EXPECT_EQ(blocked.exitStatus, 1) << blocked.out << blocked.err;
    EXPECT_EQ(tree.ReadFile("tgt/alpha"), "in the way");
    EXPECT_TRUE(fs::exists(tree.Path("tgt/beta/three.txt")));

    // A report file that cannot be opened: nothing is done, and that is a failure.
    const Outcome unopened =
        Run({"backup-all", setup, "--report", tree.Path("no/such/folder/report.txt")});
    EXPECT_EQ(unopened.exitStatus, 2);
    EXPECT_NE(unopened.err.find("s.tnw --- Cannot open report file "), std::string::npos)
        << unopened.err;
}

TEST_F(CliEndToEnd, DeleteNeedsYesThenEmptiesTheTarget) {
    MakeSource();
    const std::string report = tree.Path("report.txt");
    const std::string setup = WriteSetup("s.tnw", tree.Path("tgt/"), report);
    ASSERT_EQ(Run({"backup-all", setup, "--report-mode", "none"}).exitStatus, 0);

    const Outcome refused = Run({"delete", setup, "--wipe"});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_NE(refused.err.find("add --yes to confirm"), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::exists(tree.Path("tgt/alpha/deep/two.txt")));

    const Outcome wiped = Run({"delete", setup, "--wipe", "--yes"});
    EXPECT_EQ(wiped.exitStatus, 0) << wiped.err;
    EXPECT_NE(wiped.out.find("Number of files deleted: 6\nNo file deletion errors.\n"),
              std::string::npos)
        << wiped.out;
    EXPECT_TRUE(fs::is_empty(tree.Path("tgt")));
    EXPECT_EQ(tree.ReadFile("src/alpha/one.txt"), "one");  // the source is not touched
    const std::string file = tree.ReadFile("report.txt");
    EXPECT_NE(file.find("{target folder}alpha/deep/  One file deleted.\r\n"), std::string::npos)
        << file;

    // Nothing is left: a stop like any other check's.
    const Outcome nothing = Run({"delete", setup, "--yes"});
    EXPECT_EQ(nothing.exitStatus, 2);
    EXPECT_NE(nothing.err.find("s.tnw --- No files to delete were found in the target folder."),
              std::string::npos)
        << nothing.err;
}

TEST_F(CliEndToEnd, SeveralSetupsRunInTurnAndFailuresAreListedAtTheEnd) {
    MakeSource();
    tree.MakeFolder("tgt2");
    const std::string first = WriteSetup("first.tnw", tree.Path("tgt/"));
    const std::string broken = tree.WriteFile("broken.tnw", "only one line\r\n");
    const std::string second = WriteSetup("second.tnw", tree.Path("tgt2/"));

    const Outcome outcome = Run({"backup-all", first, broken, second, "--report-mode", "none"});
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_NE(outcome.err.find("The following setup file produced an error"), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("broken.tnw --- "), std::string::npos);
    EXPECT_TRUE(fs::exists(tree.Path("tgt/beta/three.txt")));
    EXPECT_TRUE(fs::exists(tree.Path("tgt2/beta/three.txt")));
}

// Every entry below a folder, as relative paths.
std::vector<std::string> EntriesBelow(const std::string& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(fs::relative(entry.path(), folder).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Setup files the window could never have made: the source inside the target
// (by its path, through a link or through a bind mount), one folder named
// twice, a relative folder. Each is refused before anything is written or
// deleted, with its reason, as a setup that failed.
TEST_F(CliEndToEnd, SetupFilesWithNestedOrRelativeFoldersAreRefused) {
    MakeSource("outer/src");
    tree.MakeSymlink("via", tree.Path("outer"));
    tree.MakeFolder("bound");
    const test::ScopedMount bind = test::ScopedMount::Bind(tree.Path("outer"), tree.Path("bound"));
    const std::string inside = "This folder lies inside the target folder";
    const struct {
        const char* name;
        std::string source, target;
        const char* command;
        std::string reason;
        bool needsMount;
    } cases[] = {
        {"target holds source", tree.Path("outer/src/"), tree.Path("outer/"), "backup-all", inside,
         false},
        {"delete there", tree.Path("outer/src/"), tree.Path("outer/"), "delete", inside, false},
        {"one folder twice", tree.Path("outer/src/"), tree.Path("outer/src/"), "backup-modified",
         "The source folder cannot be the same as the target folder.", false},
        {"through a link", tree.Path("via/src/"), tree.Path("outer/"), "backup-all", inside, false},
        {"through a bind mount", tree.Path("bound/src/"), tree.Path("outer/"), "backup-all", inside,
         true},
        {"relative source", "outer/src/", tree.Path("tgt/"), "backup-all",
         "The source folder outer/src/ is not a full path", false},
        {"relative target", tree.Path("outer/src/"), "tgt/", "backup-all",
         "The target folder tgt/ is not a full path", false},
    };
    const std::vector<std::string> before = EntriesBelow(tree.Path("outer"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsMount && !bind.Mounted()) {
            std::printf("skipped \"%s\": %s\n", c.name, bind.Why().c_str());
            continue;
        }
        const std::string setup = WriteSetup("s.tnw", c.target, "", c.source);
        // Relative folders are taken from where the program runs: the tree.
        std::vector<std::string> arguments = {c.command, setup, "--report-mode", "none"};
        if (std::string(c.command) == "delete") arguments.push_back("--yes");
        const Outcome outcome = Run(arguments, tree.Root());
        EXPECT_EQ(outcome.exitStatus, 2) << outcome.out << outcome.err;
        EXPECT_NE(outcome.err.find("s.tnw --- "), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
        EXPECT_EQ(EntriesBelow(tree.Path("outer")), before);
        EXPECT_TRUE(fs::is_empty(tree.Path("tgt")));
        EXPECT_EQ(tree.ReadFile("outer/src/alpha/one.txt"), "one");
    }
}

// The report file is only ever a regular file: a link there is not written
// through, a FIFO is not waited on.
TEST_F(CliEndToEnd, ReportFileThatIsALinkOrAFifoIsRefusedAtOnce) {
    MakeSource();
    const std::string setup = WriteSetup("s.tnw", tree.Path("tgt/"));
    tree.WriteFile("victim.txt", "keep me");
    tree.MakeSymlink("link.txt", tree.Path("victim.txt"));
    ASSERT_EQ(mkfifo(tree.Path("fifo").c_str(), 0600), 0);
    for (const auto& [report, reason] :
         {std::pair{tree.Path("link.txt"), "it is a symbolic link"},
          std::pair{tree.Path("fifo"), "it is not a regular file"}}) {
        const Outcome outcome = Run({"backup-all", setup, "--report", report});
        EXPECT_EQ(outcome.exitStatus, 2) << outcome.err;
        EXPECT_NE(outcome.err.find("Cannot open report file " + report + ": " + reason),
                  std::string::npos)
            << outcome.err;
    }
    EXPECT_EQ(tree.ReadFile("victim.txt"), "keep me");
    EXPECT_TRUE(fs::is_empty(tree.Path("tgt")));
}

TEST_F(CliEndToEnd, NewReportFileIsReadableByItsOwnerAlone) {
    MakeSource();
    const std::string report = tree.Path("report.txt");
    ASSERT_EQ(
        Run({"backup-all", WriteSetup("s.tnw", tree.Path("tgt/")), "--report", report}).exitStatus,
        0);
    EXPECT_EQ(fs::status(report).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A report file cut short by its full disk fails the run (exit status 1)
// with a message naming the file, although every file was backed up.
TEST_F(CliEndToEnd, FullDiskUnderTheReportFileFailsTheRun) {
    MakeSource();
    const std::string small = tree.MakeFolder("small");
    const test::ScopedMount disk = test::ScopedMount::Tmpfs(small, 64 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    // Leave less free than the 4096 bytes kept free besides each report line.
    tree.WriteFile("small/filler", std::string(60 * 1024, 'x'));
    const std::string report = small + "/report.txt";

    const Outcome outcome =
        Run({"backup-all", WriteSetup("s.tnw", tree.Path("tgt/")), "--report", report});
    EXPECT_EQ(outcome.exitStatus, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("is full.  Output to the report file " + report), std::string::npos)
        << outcome.err;
    EXPECT_TRUE(fs::exists(tree.Path("tgt/beta/three.txt")));
}

// A new user on a machine without a display: a setup made with new, backed
// up, seen in status with its last good backup, and scheduled daily.
TEST_F(CliEndToEnd, NewSetupBackedUpShowsInStatusAndSchedules) {
    MakeSource();
    const std::string setup = tree.Path("nightly.tnw");
    Outcome made = Run({"new", setup, "--source", tree.Path("src"), "--target", tree.Path("tgt"),
                        "--include", "alpha", "--include", "beta", "--include-all"});
    ASSERT_EQ(made.exitStatus, 0) << made.err;

    Outcome status = Run({"status", setup, "--max-age", "1"});
    EXPECT_EQ(status.exitStatus, 3) << status.err;
    EXPECT_NE(status.out.find("nightly: target " + tree.Path("tgt/") +
                              "; 6 files not backed up, 0 modified, "),
              std::string::npos)
        << status.out;
    EXPECT_NE(status.out.find("; last good backup never; TOO OLD\n"), std::string::npos);

    ASSERT_EQ(Run({"backup-modified", setup}).exitStatus, 0);
    status = Run({"status", setup, "--max-age", "1"});
    EXPECT_EQ(status.exitStatus, 0) << status.out;
    EXPECT_NE(status.out.find("; 0 files not backed up, 0 modified, 0 bytes to copy; last good "
                              "backup "),
              std::string::npos)
        << status.out;
    EXPECT_NE(status.out.find("(less than an hour ago)\n"), std::string::npos) << status.out;

    Outcome scheduled = Run({"schedule", setup, "--daily", "02:30"});
    ASSERT_EQ(scheduled.exitStatus, 0) << scheduled.err;
    EXPECT_NE(scheduled.out.find("No user service manager is running"), std::string::npos);
    Outcome listed = Run({"schedules"});
    EXPECT_EQ(listed.exitStatus, 0);
    EXPECT_NE(listed.out.find("setup " + setup + "; OnCalendar=*-*-* 02:30:00; next run "),
              std::string::npos)
        << listed.out;
}

}  // namespace
}  // namespace tarnwell
