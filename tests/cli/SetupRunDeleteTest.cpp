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
#include "platform/SettingsStore.h"
#include "setup/ProgramText.h"
#include "support/FakeClock.h"
#include "support/FileFaultScope.h"
#include "support/TempTree.h"

namespace tarnwell::cli {
namespace {

TEST(SetupRunDelete, FilesThatWillNotGoMakeTheExitStatusOne) {
    ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
    test::TempTree tree;
    tree.MakeFolder("src");
    for (int i = 1; i <= 6; ++i) tree.WriteFile("tgt/f" + std::to_string(i) + ".txt", "x");
    std::string setupText = tree.Path("src/") + "\r\n" + tree.Path("tgt/") + "\r\n";
    for (int i = 0; i < 11; ++i) setupText += " 0 \r\n";
    setupText += "\r\n\r\n 0 \r\n\r\n";
    const std::string setupFile = tree.WriteFile("s.tnw", setupText);

    CliOptions options;
    options.kind = OperationKind::DeleteTargetFiles;
    options.setupFiles = {setupFile};
    options.reportMode = ReportMode::None;
    options.yes = true;
    using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
    const File in(std::tmpfile(), std::fclose), err(std::tmpfile(), std::fclose),
        out(std::tmpfile(), std::fclose);
    CliHost host(in.get(), err.get(), false, ReportFileAnswer::Append);
    StdoutReportView view(out.get());
    test::FakeClock clock;
    test::FileFaultScope fault(test::FailCall(FileCall::Remove, EBUSY));

    SettingsStore store(tree.Path("store"));
    SetupRun run(options, host, view, clock, store);
    run.Run(setupFile);
    EXPECT_EQ(run.ExitStatus(), 1);
    // Every file was tried: the question at the sixth failure took No.
    EXPECT_EQ(fault.calls[FileCall::Remove], 6 * 4);
    EXPECT_EQ(tree.ReadFile("tgt/f6.txt"), "x");
}

}  // namespace
}  // namespace tarnwell::cli
