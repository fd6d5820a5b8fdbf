// A delete run of the command-line program in this process, where failures
// can be injected: a file that will not go makes the exit status 1, and
// nobody is asked whether to stop.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "cli/CliHost.h"
#include "cli/SetupRun.h"
#include "cli/StdoutReportView.h"
#include "folders/FolderQueries.h"
#include "platform/SettingsStore.h"
#include "setup/ProgramText.h"
#include "support/FakeClock.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"

namespace tarnwell::cli {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A delete run of the setup "s.tnw" (source src, target tgt) of `tree`,
// answered as the program does with --yes.
struct DeleteRun {
    explicit DeleteRun(test::TempTree& tree) {
        if (!LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok) ADD_FAILURE() << "no program texts";
        tree.MakeFolder("src");
        std::string setupText = tree.Path("src/") + "\r\n" + tree.Path("tgt/") + "\r\n";
        for (int i = 0; i < 11; ++i) setupText += " 0 \r\n";
        setupText += "\r\n\r\n 0 \r\n\r\n";
        setupFile = tree.WriteFile("s.tnw", setupText);
        options.kind = OperationKind::DeleteTargetFiles;
        options.setupFiles = {setupFile};
        options.reportMode = ReportMode::None;
        options.yes = true;
        storeFolder = tree.Path("store");
    }
    int Run() {
        CliHost host(in.get(), err.get(), false, ReportFileAnswer::Append);
        StdoutReportView view(out.get());
        SettingsStore store(storeFolder);
        SetupRun run(options, host, view, clock, store);
        run.Run(setupFile);
        return run.ExitStatus();
    }

    std::string setupFile;
    std::string storeFolder;
    CliOptions options;
    const File in{std::tmpfile(), std::fclose}, err{std::tmpfile(), std::fclose},
        out{std::tmpfile(), std::fclose};
    test::FakeClock clock;
};

TEST(SetupRunDelete, FilesThatWillNotGoMakeTheExitStatusOne) {
    test::TempTree tree;
    for (int i = 1; i <= 6; ++i) tree.WriteFile("tgt/f" + std::to_string(i) + ".txt", "x");
    DeleteRun run(tree);
    test::FileFaultScope fault(test::FailCall(FileCall::Remove, EBUSY));
    EXPECT_EQ(run.Run(), 1);
    // Every file was tried: the question at the sixth failure took No.
    EXPECT_EQ(fault.calls[FileCall::Remove], 6 * 4);
    EXPECT_EQ(tree.ReadFile("tgt/f6.txt"), "x");
}

TEST(SetupRunDelete, FoldersWhoseFilesWereAllFurtherDownGoToo) {
    test::TempTree tree;
    tree.WriteFile("tgt/a/b/c/deep.txt", "x");
    tree.WriteFile("tgt/a/side/f.txt", "x");
    DeleteRun run(tree);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_FALSE(FolderExists(tree.Path("tgt/a")));
    EXPECT_TRUE(FolderExists(tree.Path("tgt")));
}

}  // namespace
}  // namespace tarnwell::cli
