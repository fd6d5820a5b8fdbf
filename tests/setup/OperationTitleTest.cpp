/*
 * Checks the caption GetOperationTitle builds from an operation kind and a Setup. Most kinds map
 * to fixed English text, one maps to catalogue text 87, and the rest give an empty caption. The
 * modified-files backup adds the chosen date limit, and listing folders can add a note about the
 * report file. The fixture loads the shipped catalogue once for the suite.
 */
#include <gtest/gtest.h>

#include "ProgramTextFixture.h"
#include "setup/OperationTitle.h"
#include "setup/Setup.h"
#include "setup/SetupLists.h"

namespace tarnwell::test {
namespace {

using OperationTitleTest = ProgramTextTest;

TEST_F(OperationTitleTest, CaptionOfTheCommandOfEachKind) {
    tarnwell::Setup setup;
    // Kind11 expects text 87, so an empty text would make that row look like the kinds that have
    // no caption.
    ASSERT_FALSE(GetText(87).empty());
    const struct {
        OperationKind kind;
        std::string title;
    } cases[] = {
        {OperationKind::CheckBackupState, "Check backup state"},
        {OperationKind::ListFolders, "List included subfolders"},
        {OperationKind::BackupAllFiles, "Back up all files in setup"},
        {OperationKind::Kind11, GetText(87)},
        {OperationKind::DeleteTargetFiles, "Delete/wipe target files"},
        {OperationKind::None, ""},
        {OperationKind::FileExistenceCheck, ""},
        {static_cast<OperationKind>(12), ""},
    };
    // The out-of-range value 12 is covered too, and a failure names the kind by its number.
    for (const auto& c : cases)
        EXPECT_EQ(GetOperationTitle(c.kind, setup), c.title) << static_cast<int>(c.kind);
}

TEST_F(OperationTitleTest, BackupOfModifiedFilesNamesTheDateLimit) {
    tarnwell::Setup setup;
    // Every index from -1 up to kModifiedSinceCount - 1 is tried, so the title must follow
    // ModifiedSinceText for each one, including -1.
    for (int index = -1; index < kModifiedSinceCount; ++index) {
        setup.ModifiedSinceIndex = static_cast<std::int16_t>(index);
        EXPECT_EQ(GetOperationTitle(OperationKind::BackupModifiedFiles, setup),
                  "Back up new and modified (" + ModifiedSinceText(index) + ")");
    }
    // Index 2 must put a non-empty date limit inside the parentheses.
    setup.ModifiedSinceIndex = 2;
    EXPECT_NE(GetOperationTitle(OperationKind::BackupModifiedFiles, setup),
              "Back up new and modified ()");
}

TEST_F(OperationTitleTest, ListingSaysItWritesNoReportFile) {
    const struct {
        const char* reportFile;
        CheckValue disableOutput;
        const char* title;
    } cases[] = {
        {"", 0, "List included subfolders"},
        {"/home/u/report.txt", 0, "List included subfolders (no output to file)"},
        {"/home/u/report.txt", 1, "List included subfolders"},
    };
    // The note appears only when a report file is named and DisableOutputToFile is 0; the other
    // two rows cover an empty report file and output turned off.
    for (const auto& c : cases) {
        // A fresh Setup for each row keeps one row's fields from leaking into the next.
        tarnwell::Setup setup;
        setup.ReportFile = c.reportFile;
        setup.DisableOutputToFile = c.disableOutput;
        EXPECT_EQ(GetOperationTitle(OperationKind::ListFolders, setup), c.title) << c.reportFile;
        // The other kinds never mention it.
        EXPECT_EQ(GetOperationTitle(OperationKind::BackupAllFiles, setup),
                  "Back up all files in setup");
    }
}

}  // namespace
}  // namespace tarnwell::test
