// The warnings before a source file overwrites a backup that looks more
// valuable: an older source file, a much smaller one, and the "thumbs.db"
// question that follows them.

#include "engine/FileAttributes.h"
#include "engine/FileCompare.h"
#include "engine/FileCopy.h"
#include "engine/FilePaths.h"
#include "engine/FileTimes.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "engine/WalkFileCase.h"
#include "platform/FileStatus.h"
#include "report/NumberFormat.h"
#include "report/Report.h"
#include "report/SizeFormat.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"

namespace tarnwell {
namespace {

std::string Grouped(std::int64_t number) {
    return FormatNumber(static_cast<double>(number), 0);
}

// The file's modification time as local text; the error and minute stamp that FileModifiedLocal
// gives back are not used.
std::string LocalTime(const FileInfo& info) {
    std::int16_t error = 0;
    std::int32_t minuteStamp = 0;
    return FileModifiedLocal(info, error, minuteStamp);
}

// Message text ("\n") as report text (CR LF).
std::string AsReportText(const std::string& text) {
    std::string report;
    // Each "\n" becomes "\r\n"; other characters are copied as they are.
    for (const char c : text) {
        if (c == '\n')
            report += "\r\n";
        else
            report += c;
    }
    return report;
}

}  // namespace

struct OperationRunner::Warning {
    std::string title;
    std::string text;
};

bool OperationRunner::AskAboutOlderOrSmaller(FileCase& file, FolderState& folder) {
    // The older-file warning needs the setup option, a file that is to be copied and is older, and
    // the warning still on for this folder.
    if (setup_.WarnIfEarlier != 0 && file.needsCopy && file.isOlder && !folder.olderWarningOff) {
        // Only a backup of a later day is worth a question.
        if (FileModifiedDay(file.target) > FileModifiedDay(file.source)) {
            const Warning warning{"Current file is older than backup file",
                                  GetText(70) + " " + GetText(155) + ":\n" + file.sourcePath +
                                      " (" + LocalTime(file.source) + ", " +
                                      Grouped(file.sourceLength) + " bytes)\n" + GetText(71) +
                                      ":\n" + file.targetPath + " (" + LocalTime(file.target) +
                                      ", " + Grouped(file.backupLength) + " bytes)"};
            if (!Decide(warning, file, folder.olderWarningOff)) return false;
        }
        // The thumbs question follows an older file even when the day test skipped the warning
        // window.
        if (file.isThumbs) AskAboutThumbs();
    }
    // This check comes after the older-file one, so one file can meet both windows. A Skip at the
    // first leaves needsCopy false, so the second is not shown.
    if (setup_.WarnIfSmaller != 0 && file.needsCopy && file.isSmaller &&
        !folder.smallerWarningOff) {
        const Warning warning{"Current file is significantly smaller than backup file",
                              GetText(76) + " " + std::to_string(run_.sizePercent) + "% " +
                                  GetText(77) + ":\n" + file.sourcePath + " (" +
                                  Grouped(file.sourceLength) + " " + GetText(152) + ")\n" +
                                  GetText(69) + ":\n" + file.targetPath + " (" +
                                  Grouped(file.backupLength) + " " + GetText(152) + ")"};
        // A false result means Cancel, and it is passed on so that nothing more is asked or copied
        // for this file.
        if (!Decide(warning, file, folder.smallerWarningOff)) return false;
        if (file.isThumbs) AskAboutThumbs();
    }
    return true;
}

bool OperationRunner::Decide(const Warning& warning, FileCase& file, bool& warningOff) {
    if (unattendedRun) {
        // Nobody to ask: the backup is kept and the file reported as a warning.
        EndCurrentLine();
        report_.Output(AsReportText(warning.text) + "\r\n\r\nThis file has not been copied.", true);
        file.needsCopy = false;
        // The file is counted as skipped, and returning true lets the walk go on with the next
        // file.
        ++record_.SkippedFiles;
        return true;
    }
    host_.SetQuestionShowing(true);
    const OlderFileAnswer answer =
        host_.AskOlderFile(warning.title, warning.text + "\n\nHow do you wish to proceed?");
    host_.SetQuestionShowing(false);
    // Kept as its number, 1 to 4, as the last answer of the window.
    olderFileAnswer = static_cast<std::int16_t>(answer);
    switch (answer) {
        case OlderFileAnswer::Cancel:
            EndCurrentLine();
            // Cancel marks the whole run cancelled, and false is returned so the caller stops work
            // on this file.
            record_.Cancelled = true;
            return false;
        case OlderFileAnswer::Skip:
            file.needsCopy = false;
            break;
        case OlderFileAnswer::CopyAndDisable:
            // The warning is switched off through the flag passed by reference, for the rest of
            // this folder's walk, and the file is still copied.
            warningOff = true;
            break;
        case OlderFileAnswer::Copy:
            break;
    }
    return true;
}

void OperationRunner::AskAboutThumbs() {
    const Message question = YesNoQuestion(
        "Do you wish to skip this and all other 'thumbs.db' files\nfor the rest of this backup "
        "operation?",
        "Skip thumbs.db files?", MessageAnswer::No);
    // Only Yes sets SkipThumbsDb; No, the default, leaves later thumbs.db files to be handled like
    // any other file.
    if (host_.Ask(question) == MessageAnswer::Yes) record_.SkipThumbsDb = true;
}

}  // namespace tarnwell
