// tarnwell-cli run as a separate process on real trees: exit codes, standard
// output, standard error and the report file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    // Runs tarnwell-cli with the arguments, standard input from /dev/null.
    Outcome Run(const std::vector<std::string>& arguments) {
        std::string command = std::string(TARNWELL_BIN_DIR) + "/tarnwell-cli";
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
                           const std::string& reportFile = "") {
        std::string text = tree.Path("src/") + "\r\n" + target + "\r\n";
        for (const char* number :
             {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 1 ", " 4 ", " 0 ", " 0 ", " 0 ", " 0 "})
            text += std::string(number) + "\r\n";
        text += "\r\n" + reportFile + "\r\n 2 \r\nalpha\r\nbeta\r\n\r\n";
        return tree.WriteFile(name, text);
    }

    void MakeSource() {
        tree.WriteFile("src/top.txt", "top");
        tree.WriteFile("src/alpha/one.txt", "one");
        tree.WriteFile("src/alpha/deep/two.txt", "two two");
        tree.WriteFile("src/beta/three.txt", "three");
        tree.WriteFile(std::string("src/beta/odd \xff name"), "odd bytes in the name");
        tree.MakeSymlink("src/alpha/link", "one.txt");
        tree.MakeFolder("tgt");
    }

    TempTree tree;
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

}  // namespace
}  // namespace tarnwell
