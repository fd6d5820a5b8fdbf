#pragma once
// A source and a target folder in a temporary tree, a setup naming them, and
// an OperationRunner wired to scripted answers, a recording report view, a
// fake clock and a fake free-space query.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/OperationRunner.h"
#include "report/NumberFormat.h"
#include "report/Report.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "support/FakeClock.h"
#include "support/FakeDiskSpace.h"
#include "support/RecordingReportView.h"
#include "support/ScriptedOperationHost.h"
#include "support/TempTree.h"

namespace tarnwell::test {

class EngineTest : public ::testing::Test {
  public:
    EngineTest() {
        setup.SourceFolder = source;
        setup.TargetFolder = target;
        // No swap file of the machine running the tests gets in the way.
        runner.swapListPath = tree.Path("no-swaps");
    }

    void SetUp() override {
        ASSERT_TRUE(LoadProgramText(TARNWELL_BIN_DIR, "tnw.dat").ok);
        SetNumberSymbols({".", ","});
    }

    std::int16_t Run(OperationKind kind, bool unattended = false) {
        runner.kind = kind;
        return runner.RunOperation(unattended, message);
    }

    // A file of the source (relative to it) with the given contents and UTC time.
    void Source(const std::string& relative, const std::string& contents,
                std::time_t modified = kFileTime) {
        tree.WriteFile("src/" + relative, contents);
        tree.SetModified("src/" + relative, modified);
    }
    void Backup(const std::string& relative, const std::string& contents,
                std::time_t modified = kFileTime) {
        tree.WriteFile("tgt/" + relative, contents);
        tree.SetModified("tgt/" + relative, modified);
    }
    bool BackedUp(const std::string& relative) const;
    std::string BackupOf(const std::string& relative) const {
        return tree.ReadFile("tgt/" + relative);
    }
    // Answers "Report file?" with Yes and lets the chooser name `chosen` ("":
    // it is cancelled) for `run`, which gives its result; the question shown.
    Message WithReportFileChosen(const std::string& chosen,
                                 const std::function<std::int16_t()>& run, std::int16_t& result) {
        setup.ReportFile.clear();
        setup.DisableOutputToFile = 1;
        host.reportFileToChoose = chosen;
        host.interaction.QueueAnswer(MessageAnswer::Yes);
        const std::size_t shownBefore = host.Shown().size();
        result = run();
        return host.Shown().size() > shownBefore ? host.Shown()[shownBefore] : Message{};
    }

    const std::string& Text() const { return report.Text(); }
    bool TextHas(const std::string& part) const { return Text().find(part) != std::string::npos; }

    static constexpr std::time_t kFileTime = 1700000000;  // 2023-11-14 22:13:20 UTC

    TempTree tree;
    const std::string source = tree.MakeFolder("src/");
    const std::string target = tree.MakeFolder("tgt/");
    tarnwell::Setup setup;
    ScriptedOperationHost host;
    RecordingReportView view;
    FakeDiskSpace disk;
    Report report{view, host, disk};
    FakeClock clock{kFileTime + 3600};
    OperationRunner runner{setup, host, report, clock, disk};
    std::string message;
};

}  // namespace tarnwell::test
