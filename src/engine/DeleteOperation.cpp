// RunDeleteOperation: the questions and checks before the target's files are
// deleted, the report file and the report window, the walk (DeleteWalk.cpp)
// and the closing summary.

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>

#include "engine/FolderChecks.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "engine/Summaries.h"
#include "folders/FolderQueries.h"
#include "platform/Clock.h"
#include "report/Report.h"
#include "report/ReportView.h"
#include "setup/Captions.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "util/DateTime.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

constexpr int kNoFilesInFolderTextId = 88;
constexpr int kNoFilesInTreeTextId = 89;
constexpr int kNothingToDeleteTitleId = 90;
constexpr int kTargetLegendTextId = 92;

// Where a path really leads: its folder with links and ".." resolved, and a
// link at its end followed as opening it would, also when what it names does
// not exist yet. "" when the path cannot be resolved.
std::string RealLocation(const std::string& path) {
    constexpr int kMostLinks = 40;  // as many as the kernel follows
    std::string current = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        const std::size_t slash = current.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : current.substr(0, slash + 1);
        char* real = realpath(folder.c_str(), nullptr);
        if (!real) return "";
        std::string resolved = real;
        std::free(real);
        if (resolved.back() != '/') resolved += '/';
        const std::string folderPart = resolved;
        resolved += current.substr(slash == std::string::npos ? 0 : slash + 1);
        char text[PATH_MAX];
        const ssize_t length = readlink(resolved.c_str(), text, sizeof text);
        if (length < 0) return resolved;
        const std::string linkText(text, static_cast<std::size_t>(length));
        current = linkText.starts_with('/') ? linkText : folderPart + linkText;
    }
    return "";
}

// Whether the report file lies in the target tree: its path begins with the
// target folder's, or it really lies there once links and ".." in either
// path are resolved (the walk would otherwise delete the file it writes).
bool ReportFileInTarget(const std::string& reportFile, const std::string& targetFolder) {
    if (targetFolder.empty()) return false;
    if (reportFile.starts_with(targetFolder)) return true;
    const std::string realTarget = RealLocation(targetFolder);
    const std::string realReport = RealLocation(reportFile);
    return !realTarget.empty() && !realReport.empty() && realReport.starts_with(realTarget);
}

}  // namespace

std::int16_t OperationRunner::RunDeleteOperation(bool unattended, std::string& message) {
    message.clear();
    record_.Finished = false;
    const bool asking = !unattended && !unattendedRun;

    // The user may first name a report file; the deletion then reports into it.
    if (asking && setup_.ReportFile.empty() &&
        !OfferReportFile("Do you wish to list the files deleted in a report file?",
                         MessageAnswer::Yes)) {
        return kRunReportFileFirst;
    }

    std::int16_t result = kRunDone;
    if (!DeleteChecksPass(unattended, message, result)) return result;
    if (asking) {
        if (!AskAboutOverwriting()) return kRunDone;
        if (!host_.ConfirmOperation(kind, setup_, overwriteBeforeDelete, nullptr)) return kRunDone;
    }

    report_.ClearText();
    if (!OpenReportFile(unattended, message, result, "Delete operation")) return result;

    record_.ResetCounters();
    record_.UnattendedRun = unattendedRun;
    PrepareReportForRun();

    ShowRunningDeleteReport();
    if (report_.View().ShowsProgress())
        includedCount_.Start(IncludedCountRules::ForDeletion(setup_));
    progress_.Start(std::chrono::steady_clock::now(), ProgressMeter::Pace::Files);
    runStartedAt_ = clock_.Now();
    DeleteFilesInFolder(run_.targetFolder);
    FinishDeleteOperation();
    return kRunDone;
}

bool OperationRunner::DeleteChecksPass(bool unattended, std::string& message,
                                       std::int16_t& result) {
    PrepareRunContext();
    // Emptying a target that holds the source would delete the source.
    if (!RunFoldersPass(unattended, true, message, result)) return false;
    const bool reportToFile = !setup_.ReportFile.empty() && setup_.DisableOutputToFile == 0;
    if (reportToFile && ReportFileInTarget(setup_.ReportFile, run_.targetFolder)) {
        const std::string text =
            "The currently specified report file would be deleted by this operation.";
        result = Refuse(unattended, kRunReportFileInTarget, text, text, "Bad report file location",
                        message);
        setup_.DisableOutputToFile = 1;
        return false;
    }

    record_.Cancelled = false;
    if (unattended) {
        if (setup_.TargetFolder.empty()) {
            result = kRunTargetNotSpecified;
            message = "Target folder not specified";
            return false;
        }
        if (!FolderExists(run_.targetFolder)) {
            result = kRunTargetMissing;
            message = "Target folder does not exist";
            return false;
        }
    } else if (!EnsureTargetFolderExists(setup_, host_, false, multipleBackupInProgress)) {
        result = setup_.TargetFolder.empty() ? kRunTargetNotSpecified : kRunTargetMissing;
        return false;
    }

    std::string error;
    int errorNumber = 0;
    const bool targetHasSubfolders = CountSubfolders(run_.targetFolder, error, errorNumber) >= 1;
    if (!AnyFileExists(true)) {
        const std::string text =
            GetText(targetHasSubfolders ? kNoFilesInTreeTextId : kNoFilesInFolderTextId);
        if (unattended) {
            message = text;
        } else {
            host_.Ask(Notice(text, GetText(kNothingToDeleteTitleId), MessageIcon::Information));
        }
        result = kRunNoMatchingFiles;
        return false;
    }
    return true;
}

bool OperationRunner::AskAboutOverwriting() {
    std::string text = "Target files ";
    if (!setup_.FileExtension.empty()) text += "with extension '" + setup_.FileExtension + "' ";
    text += "will be deleted\nDo you wish to overwrite them before deletion?";
    Message question =
        Notice(text, std::string(captions::cmdDeleteAllBackupFiles), MessageIcon::Question);
    question.buttons = MessageButtons::YesNoCancel;
    question.defaultAnswer = MessageAnswer::Cancel;
    const MessageAnswer answer = host_.Ask(question);
    if (answer == MessageAnswer::Cancel) return false;
    overwriteBeforeDelete = answer == MessageAnswer::Yes;
    return true;
}

void OperationRunner::ShowRunningDeleteReport() {
    ReportView& view = report_.View();
    std::string caption = overwriteBeforeDelete ? "Overwrite and delete " : "Delete ";
    caption += "all files in the target folder (and subfolders)";
    if (!setup_.FileExtension.empty()) caption += " with extension '" + setup_.FileExtension + "'";
    view.SetCaption(caption);
    report_.fullWaitSeconds = 15;
    controls_.offerSuppressCheck = true;
    controls_.ShowRunning();

    // The folder lines write "{target folder}" for the target's path while the
    // target holds a file of its own, which it does until its files go last.
    std::string error;
    double size = 0;
    const bool targetHoldsFile =
        CountFilesInFolder(run_.targetFolder, "*.*", true, error, size) >= 1;
    folderLine_.targetFolder = run_.targetFolder;
    folderLine_.targetFolderHoldsFile = [targetHoldsFile] { return targetHoldsFile; };
    const std::string legend = GetText(kTargetLegendTextId);
    if (CharacterCount(run_.targetFolder) > CharacterCount("{" + legend + "}") + 5 &&
        !record_.SuppressDetails) {
        report_.Output(legend + " = " + run_.targetFolder, true);
    }

    view.ShowWindow();
    host_.SetMainControlsEnabled(false);
    record_.Cancelled = false;
    record_.PausedAfterDelete = false;
}

void OperationRunner::FinishDeleteOperation() {
    ReportView& view = report_.View();
    for (const ProgressLabel label :
         {ProgressLabel::TargetFolder, ProgressLabel::FileCaption, ProgressLabel::FileName}) {
        view.SetLabel(label, "");
    }
    host_.SetMainControlsEnabled(true);
    EndProgress();

    report_.closingSummary = true;
    if (record_.Cancelled) report_.Output(GetText(49), true);
    ReportForDeleteAllBackups(report_, record_);
    WriteElapsedTime();
    report_.closingSummary = false;
    controls_.ShowFinished();
    view.SetCaption(run_.targetFolder);

    record_.Cancelled = false;
    host_.RefreshFolderDisplays();
    if (report_.ReportToFile()) {
        report_.WriteClosingLine(DateTimeText(clock_.Now(), false, true));
        report_.CloseReportFile();
    }
    // A report file stopped by a full disk stays off until the user turns it on.
    if (report_.DiskFullStopped()) setup_.DisableOutputToFile = 1;
}

}  // namespace tarnwell
