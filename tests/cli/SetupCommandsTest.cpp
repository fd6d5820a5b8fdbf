// tarnwell-cli new, show and set on real folders: the files they write load
// in the window's reader unchanged, and bad input changes nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/CliCapture.h"
#include "cli/SetupCommands.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "setup/SetupFile.h"
#include "setup/RecordingLoadHost.h"
#include "support/ScopedEnvironment.h"
#include "support/TempTree.h"

namespace tarnwell {
namespace {

using test::CliCapture;
using test::TempTree;

// Fixture for the setup commands: the program texts are loaded once for the suite, and each test
// gets a fresh tree with src holding a top file, a subfolder alpha with one file and an empty
// beta, beside an empty tgt.
class SetupCommands : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
    }
    void SetUp() override {
        tree.WriteFile("src/top.txt", "top");
        tree.WriteFile("src/alpha/one.txt", "one");
        tree.MakeFolder("src/beta");
        tree.MakeFolder("tgt");
        // Only a path. The file is not created here, so new finds nothing there unless a test
        // writes it.
        setupFile = tree.Path("s.tnw");
    }

    // A fresh capture for each call keeps Out and Err to this one command's output. The return
    // value is the command's exit status.
    int Run(const std::string& command, std::vector<std::string> arguments) {
        capture = std::make_unique<CliCapture>();
        return cli::RunSetupCommand(command, arguments, capture->out(), capture->err());
    }

    std::unique_ptr<CliCapture> capture;
    TempTree tree;
    std::string setupFile;
};

TEST_F(SetupCommands, NewWritesEveryOptionAsTheWindowSavesIt) {
    ASSERT_EQ(Run("new", {setupFile, "--source", tree.Path("src"), "--target", tree.Path("tgt"),
                          "--include", "beta", "--include", "alpha", "--include-all",
                          "--exclude-source-files", "--extension", "T?t", "--skip", "cache",
                          "--skip", " old ", "--modified-since", "13", "--warn-older",
                          "--warn-smaller", "30", "--report", tree.Path("r.txt")}),
              0)
        << capture->Err();
    // The file is made of CRLF lines. The folders gain a trailing slash, the extension is
    // lowercased from T?t to t?t, and the two skip entries come out as "cache, old ". A count line
    // of 2 comes before beta and alpha, in the order they were given.
    EXPECT_EQ(tree.ReadFile("s.tnw"),
              tree.Path("src/") + "\r\n" + tree.Path("tgt/") +
                  "\r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 2 \r\n 3 \r\n 0 \r\n 0 \r\n 0 "
                  "\r\ncache, old \r\n" +
                  tree.Path("r.txt") + "\r\n 2 \r\nbeta\r\nalpha\r\nt?t\r\n");

    // The window's reader takes it as written.
    tarnwell::Setup loaded;
    test::RecordingLoadHost host;
    // The window's reader must load the file, keep the included subfolders in order, and format
    // them back to exactly the bytes that new wrote.
    ASSERT_EQ(LoadOperationFile(setupFile, loaded, host).code, kSetupLoaded);
    EXPECT_EQ(loaded.IncludedSubfolders, (std::vector<std::string>{"beta", "alpha"}));
    EXPECT_EQ(FormatSetupFile(loaded), tree.ReadFile("s.tnw"));
}

TEST_F(SetupCommands, ShowPrintsAWindowSavedSetupOneFieldALine) {
    tarnwell::Setup saved;
    saved.SourceFolder = tree.Path("src/");
    saved.TargetFolder = tree.Path("tgt/");
    saved.IncludedSubfolders = {"alpha", "gone"};  // "gone" is on a drive not plugged in
    // WarnIfSmaller 1 with PercentIndex 6 is expected to show as "yes, below 70%".
    // ModifiedSinceIndex 1 is expected to show as "Modified within the last 3 days".
    saved.WarnIfSmaller = 1;
    saved.PercentIndex = 6;
    saved.ModifiedSinceIndex = 1;
    // The doubled space after the comma is expected to print as a single one: "tmp, cache".
    saved.ExcludedFilepaths = "tmp,  cache";
    ASSERT_TRUE(SaveSetupToFile(setupFile, saved));

    ASSERT_EQ(Run("show", {setupFile}), 0);
    const std::string out = capture->Out();
    for (const std::string& line :
         {"Source folder: " + tree.Path("src/"), "Target folder: " + tree.Path("tgt/"),
          std::string("Included subfolder: alpha"), std::string("Included subfolder: gone"),
          std::string("Skip file paths containing: tmp, cache"),
          std::string("Files considered: Modified within the last 3 days"),
          std::string("Warn if a file is smaller than its backup: yes, below 70%"),
          std::string("Warn if a file is older than its backup: no"),
          std::string("Report file: none")})
        EXPECT_NE(out.find(line + (line.ends_with('%') ? "" : "\n")), std::string::npos) << line;
}

TEST_F(SetupCommands, SetChangesOnlyTheGivenFieldsAndKeepsTheRest) {
    tarnwell::Setup saved;
    saved.SourceFolder = tree.Path("src/");
    saved.TargetFolder = tree.Path("tgt/");
    saved.IncludedSubfolders = {"alpha", "unplugged"};
    saved.FileExtension = "doc";
    saved.PauseAfterFirstCopy = 1;
    ASSERT_TRUE(SaveSetupToFile(setupFile, saved));
    // The distinct mode 0640 lets the check below see that set keeps the file's permissions when
    // it rewrites the file.
    ASSERT_EQ(chmod(setupFile.c_str(), 0640), 0);

    // Three kinds of change: a flag turned on, a value cleared with --no-extension, and the skip
    // list replaced by a new value.
    ASSERT_EQ(Run("set", {setupFile, "--warn-older", "--no-extension", "--skip", "tmp"}), 0)
        << capture->Err();
    // Only the three given fields differ from the saved setup. The unplugged subfolder and
    // PauseAfterFirstCopy must come through unchanged.
    tarnwell::Setup expected = saved;
    expected.WarnIfEarlier = 1;
    expected.FileExtension = "";
    expected.ExcludedFilepaths = "tmp";
    EXPECT_EQ(tree.ReadFile("s.tnw"), FormatSetupFile(expected));
    struct stat status {};
    ASSERT_EQ(stat(setupFile.c_str(), &status), 0);
    // Masking with 07777 keeps the permission, set-id and sticky bits and drops the file-type bits
    // before the comparison.
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // Another source starts without included subfolders, as in the window.
    tree.MakeFolder("other/sub");
    // Although other holds a subfolder sub, the list comes back empty. The old "alpha" and
    // "unplugged" entries are dropped, not carried over to the new source.
    ASSERT_EQ(Run("set", {setupFile, "--source", tree.Path("other")}), 0) << capture->Err();
    tarnwell::Setup changed;
    ASSERT_EQ(ReadSetupFileAsWritten(setupFile, changed), 0);
    EXPECT_EQ(changed.SourceFolder, tree.Path("other/"));
    EXPECT_TRUE(changed.IncludedSubfolders.empty());
}

struct BadInput {
    const char* command;
    std::vector<std::string> arguments;  // "{src}", "{tgt}", "{tree}" stand for folders
    const char* message;                 // a part of the message on standard error
};

TEST_F(SetupCommands, BadInputIsRefusedWithExitStatusTwoAndNothingWritten) {
    tree.MakeSymlink("src/linked", "alpha");
    // With XDG_DATA_HOME pointed at the tree's .local/share below, this folder is the data home's
    // Trash, used by the case that refuses a source in the recycle bin.
    tree.MakeFolder(".local/share/Trash/files");
    // Each case's arguments follow the setup file. The message is only a fragment, e.g. "10, 20"
    // for a --warn-smaller value outside the offered choices, and "2 to 5" for an extension with a
    // dot or with six characters.
    const std::vector<BadInput> cases = {
        {"new", {"--source", "{src}", "--target", "{tgt}", "--colour"}, "unknown option '--colour'"},
        {"new", {"--source", "{src}", "--target"}, "--target needs a value"},
        {"new", {"--source", "--target", "{tgt}"}, "--source needs a value"},
        {"new", {"--source", "{src}"}, "needs --source and --target"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--warn-smaller", "35"}, "10, 20"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--warn-smaller", "100"}, "10, 20"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--modified-since", "7"}, "2, 6, 13"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--extension", ".txt"}, "2 to 5"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--extension", "abcdef"}, "2 to 5"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--skip", "a,b"}, "without commas"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--include", "../tgt"}, "subfolder"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--include", "nope"}, "not a subfolder"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--include", "linked"}, "link"},
        {"new",
         {"--source", "{src}", "--target", "{tgt}", "--include", "alpha", "--include", "alpha"},
         "given twice"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--include-all"}, "--include-all"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--exclude-source-files"}, "nothing"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--warn-older", "--no-warn-older"},
         "cannot be used together"},
        {"new", {"--source", "{src}", "--target", "{tgt}", "--report", "{tree}/no/r.txt"},
         "does not exist"},
        {"new", {"--source", "{src}", "--target", "{src}"}, "same"},
        {"new", {"--source", "{src}/alpha", "--target", "{src}"}, "inside"},
        {"new", {"--source", "{tree}/missing", "--target", "{tgt}"}, "does not exist"},
        {"new", {"--source", "{tree}/.local/share/Trash/files", "--target", "{tgt}"},
         "recycle bin"},
        {"set", {}, "nothing to change"},
        {"set", {"--force", "--warn-older"}, "--force goes with the new command"},
        {"set", {"--target", "{src}/alpha/.."}, "same"},
        {"show", {"--json"}, "unknown option"},
    };
    // Set before the loop, so the recycle-bin case sees the tree's .local/share as the data home.
    test::ScopedEnvironment data("XDG_DATA_HOME", tree.Path(".local/share"));
    for (const BadInput& bad : cases) {
        std::vector<std::string> arguments{setupFile};
        // Taken by value, because the case table is const and the marks are replaced in place.
        for (std::string argument : bad.arguments) {
            for (const auto& [mark, folder] :
                 {std::pair{std::string("{src}"), tree.Path("src")},
                  std::pair{std::string("{tgt}"), tree.Path("tgt")},
                  std::pair{std::string("{tree}"), tree.Root().substr(0, tree.Root().size() - 1)}}) {
                if (const auto at = argument.find(mark); at != std::string::npos)
                    argument.replace(at, mark.size(), folder);
            }
            arguments.push_back(argument);
        }
        // new finds no file; set and show find one it must leave as it is.
        tarnwell::Setup existing;
        existing.SourceFolder = tree.Path("src/");
        existing.TargetFolder = tree.Path("tgt/");
        // new must find no file, so whatever the previous case left is removed. set and show get a
        // freshly saved known setup to compare against afterwards.
        if (std::string(bad.command) == "new") {
            unlink(setupFile.c_str());
        } else {
            ASSERT_TRUE(SaveSetupToFile(setupFile, existing));
        }
        // Every refusal, from a bad option to a bad folder, must end with exit status 2 and print
        // nothing to standard output.
        EXPECT_EQ(Run(bad.command, arguments), 2) << bad.message;
        EXPECT_NE(capture->Err().find(bad.message), std::string::npos)
            << bad.message << " / " << capture->Err();
        EXPECT_TRUE(capture->Out().empty()) << bad.message;
        if (std::string(bad.command) == "new") {
            EXPECT_NE(access(setupFile.c_str(), F_OK), 0) << bad.message;
        } else {
            // The existing file must still hold exactly what saving the known setup wrote.
            EXPECT_EQ(tree.ReadFile("s.tnw"), FormatSetupFile(existing)) << bad.message;
        }
    }
}

TEST_F(SetupCommands, NewKeepsAnExistingFileUnlessForcedAndNeedsAWritableFolder) {
    tree.WriteFile("s.tnw", "kept");
    const std::vector<std::string> folders{"--source", tree.Path("src"), "--target",
                                           tree.Path("tgt")};
    std::vector<std::string> arguments{setupFile};
    arguments.insert(arguments.end(), folders.begin(), folders.end());
    // Without --force an existing setup file is refused, the message points to --force, and the
    // file keeps its contents.
    EXPECT_EQ(Run("new", arguments), 2);
    EXPECT_NE(capture->Err().find("--force"), std::string::npos);
    EXPECT_EQ(tree.ReadFile("s.tnw"), "kept");
    arguments.push_back("--force");
    EXPECT_EQ(Run("new", arguments), 0) << capture->Err();
    EXPECT_NE(tree.ReadFile("s.tnw"), "kept");

    // A setup file in a folder that does not exist cannot be written, even with --force.
    arguments[0] = tree.Path("no such folder/s.tnw");
    EXPECT_EQ(Run("new", arguments), 2);
    EXPECT_NE(capture->Err().find("cannot write the setup file"), std::string::npos);
    arguments[0] = tree.Path("s.txt");
    EXPECT_EQ(Run("new", arguments), 2);
    EXPECT_NE(capture->Err().find("ends in .tnw"), std::string::npos);
}

}  // namespace
}  // namespace tarnwell
