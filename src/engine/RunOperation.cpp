// RunOperation: the checks that decide whether there is anything to do, the
// report file and its heading, the report window, the walk and the closing.

#include <cstdlib>

#include "engine/FolderChecks.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "engine/Summaries.h"
#include "engine/WalkFilters.h"
#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "platform/Clock.h"
#include "platform/FileStatus.h"
#include "report/FolderLine.h"
#include "report/Report.h"
#include "report/ReportView.h"
#include "setup/Captions.h"
#include "setup/FileExtensionCheck.h"
#include "setup/OperationTitle.h"
#include "setup/PathFilters.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "setup/SetupLists.h"
#include "util/DateTime.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

bool IsBackupKind(OperationKind kind) {
    return kind == OperationKind::BackupAllFiles || kind == OperationKind::BackupModifiedFiles;
}

// Only spaces are trimmed, not tabs. "  a b " gives "a b", and an all-blank text gives "". Once a
// non-space exists, find_last_not_of cannot return npos, so the length stays valid.
std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "{source folder}", the placeholder that folder lines put for the source path.
std::string SourcePlaceholder() {
    const std::string text = GetText(45);
    // A text that already holds a brace is used as it is; any other text is wrapped in braces.
    return text.find('{') == std::string::npos ? "{" + text + "}" : text;
}

}  // namespace

// Runs one operation from start to end: the report-file offer, the checks, opening the report
// file, the filters and contexts, the report window, the walk and the closing. Each early return
// passes on the result code that the failing step chose. Only a run that reaches the walk returns
// kRunDone from the last line.
std::int16_t OperationRunner::RunOperation(bool unattended, std::string& message) {
    // The background count ends with the run, however the run ends.
    struct CountStopper {
        IncludedCount& count;
        ~CountStopper() { count.Stop(); }
    } countStopper{includedCount_};
    runStartedAt_ = 0;
    message.clear();
    RevalidateFileExtension(setup_.FileExtension, host_);

    // A person starting a backup without a report file is offered to name one.
    if (setup_.ReportFile.empty() && IsBackupKind(kind) && !unattendedRun && !unattended &&
        !OfferReportFile("Do you wish to list the files backed up in a report file?",
                         MessageAnswer::No)) {
        // OfferReportFile fails only when the person said Yes but named no file, so a plain No
        // lets the backup go on without a report file.
        return kRunReportFileFirst;
    }

    // The kind flags are set before the checks because ChecksPass reads IsListing and IsBackup.
    record_.Cancelled = false;
    record_.Finished = false;
    record_.UnattendedRun = unattendedRun;
    record_.IsListing = kind == OperationKind::ListFolders;
    record_.IsBackup = IsBackupKind(kind);
    PrepareRunContext();

    std::int16_t result = kRunDone;
    // ChecksPass fills `result` before it returns false. A declined confirmation leaves kRunDone,
    // so that outcome comes back as done with nothing walked.
    if (!ChecksPass(unattended, message, result)) return result;

    if (!keepReportText) report_.ClearText();
    if (record_.IsBackup && !OpenReportFile(unattended, message, result, "Backup operation"))
        return result;

    // The subfolder finding from ChecksPass and the kind flags are carried across the counter
    // reset, so the walk sees them as the checks left them.
    const bool sourceHasSubfolders = record_.SourceHasSubfolders;
    record_.ResetCounters();
    record_.IsListing = kind == OperationKind::ListFolders;
    record_.IsBackup = IsBackupKind(kind);
    record_.SourceHasSubfolders = sourceHasSubfolders;
    PrepareFilters();
    PrepareWalkContext();
    if (!record_.IsListing) OpenTargetRoot();
    PrepareReportForRun();

    // The count starts here only when it is not already running (the confirmation in ChecksPass
    // may have started it) and the view shows progress. A listing never counts.
    if (!record_.IsListing && !includedCount_.Running() && report_.View().ShowsProgress())
        StartIncludedCount();
    ShowRunningReport();
    // The pace is left at its Bytes default. The elapsed-time base is taken just before the walk,
    // so the checks and dialogs are not counted in the elapsed time.
    progress_.Start(std::chrono::steady_clock::now());
    runStartedAt_ = clock_.Now();
    WalkFolder(run_.sourceFolder);
    FinishOperation();
    return kRunDone;
}

// Returns true when the answer is not Yes (go on without a file) or when a file was named. In the
// second case output to the file is switched on.
bool OperationRunner::OfferReportFile(const std::string& question, MessageAnswer defaultAnswer) {
    if (host_.Ask(YesNoQuestion(question, "Report file?", defaultAnswer)) != MessageAnswer::Yes)
        return true;
    host_.SpecifyReportFile(setup_);
    setup_.DisableOutputToFile = 0;
    // With a file named the operation goes on and reports into it; without
    // one (the chooser was cancelled) nothing is done.
    return !setup_.ReportFile.empty();
}

void OperationRunner::PrepareFilters() {
    const std::string trimmed = TrimBlanks(setup_.ExcludedFilepaths);
    // The trimmed text is stored back into the setup, so the excluded-path list and the setup
    // agree.
    setup_.ExcludedFilepaths = trimmed;
    record_.ExcludedPaths = BuildExcludedPathList(trimmed);
}

// An unattended caller gets the short text in `message`; a person gets the long text in a notice.
// In both cases the code is returned for the caller to pass on.
std::int16_t OperationRunner::Refuse(bool unattended, std::int16_t code,
                                     const std::string& unattendedText, const std::string& text,
                                     const std::string& title, std::string& message) {
    if (unattended) {
        message = unattendedText;
    } else {
        host_.Ask(Notice(text, title, MessageIcon::Exclamation));
    }
    return code;
}

bool OperationRunner::RunFoldersPass(bool unattended, bool withTarget, std::string& message,
                                     std::int16_t& result) {
    std::string text;
    std::string line;
    if (FolderRulesPass(setup_, withTarget, text, line)) return true;
    result = Refuse(unattended, kRunFolderRulesBroken, line, text, run_.title, message);
    return false;
}

// The checks run in order and stop at the first failure: folder rules, an unmounted target,
// folders found (person only), nothing to do, no files, no matching files, the target named and
// present, the target writable, and the confirmation.
bool OperationRunner::ChecksPass(bool unattended, std::string& message, std::int16_t& result) {
    const bool listing = record_.IsListing;
    if (!RunFoldersPass(unattended, !listing, message, result)) return false;
    // A person is asked about a missing source or target; an unattended run
    // gets the result codes of the target checks below instead.
    if (record_.IsBackup && TargetLooksUnmounted(unattended, message, result)) return false;
    if (!unattended) {
        const bool found =
            listing ? CheckSourceFolderExists(setup_, host_, run_.title)
                    : CheckFoldersExist(setup_, host_, run_.title, multipleBackupInProgress);
        if (!found) return false;
    }

    std::string error;
    int errorNumber = 0;
    // The error text and number from the count are not read here. Any failure only shows up as a
    // count below 1.
    record_.SourceHasSubfolders = CountSubfolders(run_.sourceFolder, error, errorNumber) >= 1;

    // Refuses when files directly in the source folder are excluded and the included-subfolder
    // list is empty.
    if (setup_.ExcludeFilesInSourceFolder != 0 && setup_.IncludedSubfolders.empty()) {
        result = Refuse(unattended, kRunNothingToDo, "Setup implies nothing to do",
                        "Files in the source folder are excluded,\nand no subfolders are "
                        "excluded,\nso there is nothing to do!",
                        run_.title, message);
        return false;
    }
    double size = 0;
    const std::int32_t sourceFiles =
        CountFilesInFolder(run_.sourceFolder, "*.*", false, error, size);
    // Both are needed to refuse: for example, 0 files in the source folder but one subfolder still
    // goes on.
    if (sourceFiles <= 0 && !record_.SourceHasSubfolders) {
        result =
            Refuse(unattended, kRunNoFiles, "No files found", GetText(37), GetText(38), message);
        return false;
    }
    // This walks the source under the existence-check kind, so a filter such as a file extension
    // can still leave nothing to do.
    if (!AnyFileExists()) {
        result = Refuse(unattended, kRunNoMatchingFiles, "No files found", GetText(40), GetText(38),
                        message);
        return false;
    }
    if (!listing) {
        if (setup_.TargetFolder.empty()) {
            result = Refuse(unattended, kRunTargetNotSpecified, "Target folder not specified",
                            GetText(42), run_.title, message);
            return false;
        }
        if (!FolderExists(run_.targetFolder)) {
            result = Refuse(unattended, kRunTargetMissing, "Target folder does not exist",
                            GetText(43), run_.title, message);
            // Only a person's display is cleared; an unattended run leaves it as it is.
            if (!unattended) host_.ClearSetupFileDisplay();
            return false;
        }
    }
    if (record_.IsBackup) {
        // A nonzero probe result is an error code. IsWriteRefusal picks the text, and the code's
        // own text is appended in parentheses. Both the short and the long refusal get the same
        // text.
        if (const int probe = ProbeFolderWrite(run_.targetFolder); probe != 0) {
            // A full disk is not a read-only one: each failure says its reason.
            const std::string text =
                (IsWriteRefusal(probe) ? GetText(406)
                                       : "The target folder cannot be written to: a test file "
                                         "could not be written.") +
                " (" + ErrorText(probe) + ")";
            result = Refuse(unattended, kRunTargetWriteProtected, text, text, run_.title, message);
            return false;
        }
        // For example, unattended=true with confirmEachSetup=true and unattendedRun=false still
        // asks for confirmation. The count starts first so the confirmation can show it.
        const bool confirm = !unattendedRun && (!unattended || confirmEachSetup);
        if (confirm) StartIncludedCount();
        if (confirm && !host_.ConfirmOperation(kind, setup_, false, &includedCount_)) {
            result = kRunDone;
            return false;
        }
    }
    return true;
}

bool OperationRunner::OpenReportFile(bool unattended, std::string& message, std::int16_t& result,
                                     const char* failureTitle) {
    const bool reportToFile = !setup_.ReportFile.empty() && setup_.DisableOutputToFile == 0;
    if (!reportToFile) return true;
    // During a multiple backup the question is not asked, and the reportFileMode left from an
    // earlier run is kept.
    if (!multipleBackupInProgress) {
        if (!FileExists(setup_.ReportFile) || skipReportFileQuestion) {
            reportFileMode = 1;
        } else {
            reportFileMode = static_cast<std::int16_t>(host_.AskExistingReportFile());
            if (reportFileMode == static_cast<std::int16_t>(ReportFileAnswer::Cancel)) {
                result = kRunReportFileCancelled;
                return false;
            }
            if (reportFileMode == static_cast<std::int16_t>(ReportFileAnswer::DisableOutput)) {
                setup_.DisableOutputToFile = 1;
            }
        }
    }
    // Mode 1 overwrites and mode 2 appends. Any other answer goes on without opening the file.
    if (reportFileMode != 1 && reportFileMode != 2) return true;
    const bool append = reportFileMode == 2;
    if (!report_.OpenReportFile(setup_.ReportFile,
                                append ? ReportFileOpen::Append : ReportFileOpen::Overwrite)) {
        // Nothing was done: a failure, not a finished run.
        const std::string reason = setup_.ReportFile + ": " + report_.OpenFailure();
        result = Refuse(unattended, kRunReportFileUnopened, "Cannot open report file " + reason,
                        "Cannot open report file.\n\n" + reason, failureTitle, message);
        return false;
    }
    // The heading gets the current date and time and is told whether it follows earlier text.
    report_.WriteHeading(DateTimeText(clock_.Now(), false, true), append);
    return true;
}

void OperationRunner::PrepareReportForRun() {
    // Resets the report's state for the new run so that flags left by an earlier run do not carry
    // over.
    record_.SuppressDetails = setup_.SuppressDetailedReports != 0;
    report_.suppressDetailedReports = record_.SuppressDetails;
    report_.textBoxFull = false;
    report_.closingSummary = false;
    report_.pendingFolderLine.clear();
}

// The extension suffix is added for every kind, so a kind without a caption gets the suffix alone.
std::string OperationRunner::ReportCaption() const {
    std::string caption;
    switch (kind) {
        case OperationKind::CheckBackupState:
            caption = captions::cmdCheckBackupState;
            break;
        case OperationKind::BackupAllFiles:
            caption = captions::cmdBackupAllFiles;
            break;
        case OperationKind::BackupModifiedFiles:
            caption = std::string(captions::cmdBackupModifiedFiles) + " (" +
                      ModifiedSinceText(setup_.ModifiedSinceIndex) + ")";
            break;
        case OperationKind::ListFolders:
            if (record_.SuppressDetails) {
                caption = "Counting files and folders";
            } else {
                caption = captions::cmdListSubFolders;
                if (!setup_.ReportFile.empty() && setup_.DisableOutputToFile == 0)
                    caption += " (no output to file)";
            }
            break;
        default:
            break;
    }
    if (!setup_.FileExtension.empty())
        caption += " with file extension '" + setup_.FileExtension + "'";
    return caption;
}

void OperationRunner::ShowRunningReport() {
    ReportView& view = report_.View();
    view.SetCaption(ReportCaption());
    controls_.offerSuppressCheck = record_.IsBackup;
    controls_.ShowRunning();
    const std::string placeholder = SourcePlaceholder();
    // The path is printed only when it is longer than the placeholder by more than 5 characters.
    // For example, a 15-character placeholder needs a path of at least 21 characters.
    if (CharacterCount(run_.sourceFolder) > CharacterCount(placeholder) + 5 &&
        !record_.SuppressDetails) {
        report_.Output("\r\n" + GetText(45) + " = " + run_.sourceFolder, true);
    }
    report_.fullWaitSeconds = 15;
    view.ShowWindow();
    // The main controls stay disabled for the walk and are enabled again in FinishOperation.
    host_.SetMainControlsEnabled(false);
}

// Clears the progress labels and ends the progress display, then writes the cancel line, the
// summary for the kind, the not-storable files, the target metadata and the elapsed time. Then it
// closes the target root, shows the finished controls and closes the report file.
void OperationRunner::FinishOperation() {
    ReportView& view = report_.View();
    for (const ProgressLabel label : {ProgressLabel::SourceFolder, ProgressLabel::TargetFolder,
                                      ProgressLabel::FileCaption, ProgressLabel::FileName}) {
        view.SetLabel(label, "");
    }
    host_.SetMainControlsEnabled(true);
    // The count is stopped before the summary so it no longer updates the window.
    EndProgress();

    FlushTarget();
    if (record_.Cancelled) report_.Output(GetText(49), true);

    // The closing-summary flag stays set only while the summary lines are written, and it is
    // cleared again before the window is refreshed.
    report_.closingSummary = true;
    const std::string period = ModifiedSinceText(setup_.ModifiedSinceIndex);
    switch (kind) {
        case OperationKind::ListFolders:
            ReportForListFolders(report_, record_);
            break;
        case OperationKind::BackupAllFiles:
            ReportForBackupAllFiles(report_, record_);
            break;
        case OperationKind::BackupModifiedFiles:
            ReportForBackupModifiedFiles(report_, record_, period);
            break;
        case OperationKind::CheckBackupState:
            ReportForCheckBackupState(report_, record_, period);
            break;
        default:
            break;
    }
    ReportNotStorable(report_, record_);
    ReportTargetMetadata();
    WriteElapsedTime();
    report_.closingSummary = false;
    targetRoot_.Close();

    controls_.ShowFinished();
    view.SetCaption(ReportCaption());
    host_.RefreshFolderDisplays();
    if (!record_.IsListing) DisplayFreeSpace(view, run_.targetFolder, disk_);

    // The closing line is written only when output went to a file.
    if (report_.ReportToFile()) {
        report_.WriteClosingLine(DateTimeText(clock_.Now(), false, true));
        report_.CloseReportFile();
    }
    // A report file stopped by a full disk stays off until the user turns it on.
    if (report_.DiskFullStopped()) setup_.DisableOutputToFile = 1;
    // Finished is set last, after the report file is closed.
    record_.Finished = true;
}

void OperationRunner::StartIncludedCount() {
    includedCount_.Start(IncludedCountRules::For(setup_, record_.ExcludedPaths));
}

// Due lets an update through at most once per interval. Each call between two updates returns
// without reading the count.
void OperationRunner::ShowProgress() {
    const auto now = std::chrono::steady_clock::now();
    if (!progress_.Due(now)) return;
    report_.View().ShowProgress(progress_.Read(now, includedCount_.Figures(), record_.BytesCopied));
}

void OperationRunner::EndProgress() {
    includedCount_.Stop();
    report_.View().EndProgress();
}

void OperationRunner::WriteElapsedTime() {
    report_.Output("Elapsed time: " + DurationText(clock_.Now() - runStartedAt_), true);
}

// The kind is switched to the existence check for the walk and restored afterwards. The walk sets
// record_.Found, which is cleared first. With onTarget, the same switch applies to the pass over
// the target folder. The checking notice is shown only while an extension filter is set.
bool OperationRunner::AnyFileExists(bool onTarget) {
    PrepareRunContext();
    const bool notice = !setup_.FileExtension.empty();
    if (notice) host_.ShowCheckingNotice(true);
    const OperationKind savedKind = kind;
    kind = OperationKind::FileExistenceCheck;
    record_.Found = false;
    if (onTarget) {
        DeleteFilesInFolder(run_.targetFolder);
    } else {
        WalkFolder(run_.sourceFolder);
    }
    kind = savedKind;
    if (notice) host_.ShowCheckingNotice(false);
    return record_.Found;
}

}  // namespace tarnwell
