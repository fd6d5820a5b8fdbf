#pragma once
// A report with a recording view and, on request, a real report file in a
// temporary folder; numbers use "," and "." whatever the machine's locale.

#include <gtest/gtest.h>

#include <string>

#include "report/NumberFormat.h"
#include "report/Report.h"
#include "support/FakeDiskSpace.h"
#include "support/RecordingReportView.h"
#include "support/ScriptedInteraction.h"
#include "support/TempTree.h"

namespace tarnwell::test {

class SummariesTestFixture : public ::testing::Test {
  protected:
    SummariesTestFixture() { SetNumberSymbols({.decimal = ".", .group = ","}); }

    void OpenReportFile() {
        ASSERT_TRUE(report.OpenReportFile(tree.Path("report.txt"), ReportFileOpen::Overwrite));
    }
    // Closes the report file and returns what reached it.
    std::string ReportFileText() {
        report.CloseReportFile();
        return tree.ReadFile("report.txt");
    }

    TempTree tree;
    RecordingReportView view;
    ScriptedInteraction interaction;
    FakeDiskSpace disk;
    Report report{view, interaction, disk};
};

}  // namespace tarnwell::test
