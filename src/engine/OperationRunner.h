#pragma once
// Runs the tree operations on the current setup: backups, the backup-state
// check, the listing, the deletion of the target's files and the
// file-existence tests. Owns the run record; talks to people only through the
// OperationHost and the Report.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CopyAhead.h"
#include "engine/FolderReadAhead.h"
#include "engine/IncludedCount.h"
#include "engine/ProgressMeter.h"
#include "engine/RunRecord.h"
#include "engine/TargetFreeSpace.h"
#include "engine/TargetNames.h"
#include "engine/TargetWriteback.h"
#include "engine/WalkFilters.h"
#include "platform/FolderHandle.h"
#include "platform/Interaction.h"
#include "platform/TargetCapabilities.h"
#include "report/FolderLine.h"
#include "report/ReportControls.h"

namespace tarnwell {

struct Setup;
struct FileInfo;
class OperationHost;
class Report;
class Clock;
class DiskSpaceQuery;

// Result codes of RunOperation.
enum RunResult : std::int16_t {
    kRunDone = 0,
    kRunReportFileFirst = -1,
    kRunReportFileCancelled = -2,
    kRunNothingToDo = -101,
    kRunNoFiles = -102,
    kRunNoMatchingFiles = -103,
    kRunTargetNotSpecified = -104,
    kRunTargetMissing = -105,
    kRunTargetWriteProtected = -106,
    kRunReportFileInTarget = -107,  // a deletion would take the report file with it
    kRunReportFileUnopened = -108,
    kRunFolderRulesBroken = -109,  // source and target nested, a recycle bin, a relative path
    kRunTargetNotMounted = -110,   // the target looks like a drive that is not mounted
};

class OperationRunner {
  public:
    OperationRunner(Setup& setup, OperationHost& host, Report& report, Clock& clock,
                    DiskSpaceQuery& disk);

    // The kind the next RunOperation runs; set by the command that starts it.
    OperationKind kind = OperationKind::None;
    // Set for a whole run started without a person (command line): no
    // report-file question, no confirmation, no pause, no decision windows.
    bool unattendedRun = false;
    // Set by the multiple backup while it runs several setups.
    bool multipleBackupInProgress = false;
    // Set for a whole multiple backup: each setup's report follows the
    // earlier ones in the window instead of replacing them.
    bool keepReportText = false;
    bool confirmEachSetup = false;
    // Skips the existing-report-file question (the mode below is used as is).
    bool skipReportFileQuestion = false;
    // The existing-report-file answer (1 overwrite, 2 append, 3 disable, 4 cancel).
    std::int16_t reportFileMode = 0;
    // The last answer of the older/smaller-file decision window (0 = none yet,
    // else an OlderFileAnswer). Kept apart from reportFileMode, which a
    // multiple backup keeps for all its setups.
    std::int16_t olderFileAnswer = 0;
    // The kernel's list of active swap areas; tests point it at a file of their own.
    std::string swapListPath = "/proc/swaps";
    // Descriptors each tree of a walk may hold open (deeper trees give back
    // those nearest their root and open them again when needed).
    int heldDescriptorLimit = DescriptorBudget::DefaultLimit();
    // Threads that read the folders of a backup or a check ahead of its walk
    // (0: the walk reads each folder itself when it gets there).
    int readAheadThreads = DefaultReadAheadThreads();
    // Threads that make a backup's next copies ready while the walk goes on
    // (0: the walk makes each copy itself).
    int copyAheadThreads = DefaultCopyAheadThreads();
    // Whether they also copy folders whose data is in memory already (tests,
    // whose files always are); otherwise only the walk copies those.
    bool copiesAheadOfCachedData = false;
    // Where a drive that is not mounted leaves its empty folder: a target on
    // the file system of rootFolder below one of mountBases is taken for one.
    // Tests point both at folders of their own.
    std::string rootFolder = "/";
    std::vector<std::string> mountBases{"/media", "/run/media", "/mnt"};
    // Width, in characters, of the report window's folder labels.
    int folderLabelWidth = 80;
    // The wipe answer of the last deletion: each file overwritten before it is
    // deleted. Kept until the next deletion asks; an unattended one uses it as set.
    bool overwriteBeforeDelete = false;

    // Runs the operation of `kind`. With `unattended`, failed checks return
    // their code and `message` instead of showing a message box.
    std::int16_t RunOperation(bool unattended, std::string& message);

    // Deletes the files of the target tree that match the file extension (all
    // of them without one), overwriting each first when asked, and removes the
    // folders that this empties, never the target folder itself. With
    // `unattended` nothing is asked: the wipe answer is overwriteBeforeDelete,
    // and failed checks return their code and `message`.
    std::int16_t RunDeleteOperation(bool unattended, std::string& message);

    // Whether at least one file of the source tree passes the file filters
    // (extension, excluded paths, the source folder's own files when they are
    // excluded); `onTarget`: whether one file of the target tree matches the
    // file extension. Walks once in kind FileExistenceCheck and restores the kind.
    bool AnyFileExists(bool onTarget = false);

    // Whether the last operation got as far as its walk.
    bool LastRunWalked() const { return runStartedAt_ != 0; }

    RunRecord& Record() { return record_; }
    const RunRecord& Record() const { return record_; }
    // Cancels the running operation at its next check (report window's Cancel).
    void Cancel() { record_.Cancelled = true; }

    // Decides whether to stop after an error: asks (with a beep) when
    // askAlways or at every sixth error; true only for the answer Yes.
    bool AskAfterError(bool askAlways, const std::string& message);

    // The report window's buttons; its Pause, Continue and Cancel act here.
    ReportControls& Controls() { return controls_; }

    // Makes a read-only backup writable before it is overwritten (replaced
    // by tests to make it fail, which a privileged run cannot provoke).
    std::function<bool(const std::string&)> clearReadOnly;

  private:
    // Values fixed for one run, worked out once before the walk.
    struct RunContext {
        std::string sourceFolder;      // ends in "/"
        std::string realSourceFolder;  // the same with its links resolved
        std::string targetFolder;      // ends in "/"
        std::string targetMountPoint;
        std::string title;  // the operation's title
        std::vector<std::string> swapFiles;
        std::int32_t todayJdn = 0;
        std::int16_t modifiedSinceDays = -1;
        std::int16_t sizePercent = 0;
    };
    // The state of one folder of the walk. It lasts while the folder and its
    // subfolders are walked. Both its folders are opened by name within the
    // parent's (never through a link), the source one when the walk reaches
    // it, the target one when a file first needs it.
    struct FolderState {
        FolderState* parent = nullptr;
        const char* name = nullptr;  // the folder's name in the parent's listing
        std::int16_t newFiles = 0;
        std::int16_t modifiedFiles = 0;
        std::int16_t copiedFiles = 0;
        bool headingWritten = false;
        bool captionShown = false;
        bool olderWarningOff = false;
        bool smallerWarningOff = false;
        bool targetFull = false;
        bool abandon = false;  // leave the folder at once
        FolderHandle source;
        // The target counterpart (its path ends in "/"), opened when a file
        // (of this folder or below) first needs it, and again once the walk
        // has created it.
        std::string targetPath;
        FolderHandle target;
        bool targetLooked = false;
        int targetError = 0;         // errno of opening it, ENOENT: not there yet
        bool targetCreated = false;  // made by the walk for this folder's files
        bool targetSwept = false;    // its temporaries were looked for
        // Where the walk's order puts it, and its reading when it was read ahead.
        WalkPosition position;
        std::shared_ptr<ReadAheadFolder> ahead;
        int aheadTarget = -1;  // whether the target side read ahead is usable (-1: not known yet)
        // Whether copies of its files are made ahead, or not at all (their
        // data is in memory already), and up to which file.
        bool copiesAhead = false;
        bool copiesDeclined = false;
        std::size_t copiesQueued = 0;
        // The folder's files, and what the target can store of them.
        const NameList* files = nullptr;
        const TargetCapabilities* capabilities = nullptr;
        CaseClashes clashes;
    };
    struct FileCase;
    struct Warning;

    // RunOperation's pieces.
    // "Report file?" with `question`: on Yes the user names a report file.
    // False when the operation is to stop (Yes, and no file was named).
    bool OfferReportFile(const std::string& question, MessageAnswer defaultAnswer);
    void PrepareRunContext();
    void PrepareWalkContext();
    void PrepareFilters();
    bool ChecksPass(bool unattended, std::string& message, std::int16_t& result);
    // The folder rules of every run (source and target apart, full paths, no
    // recycle bin); `withTarget` false tests the source alone.
    bool RunFoldersPass(bool unattended, bool withTarget, std::string& message,
                        std::int16_t& result);
    // The report file protocol; `failureTitle` heads "Cannot open report file.".
    bool OpenReportFile(bool unattended, std::string& message, std::int16_t& result,
                        const char* failureTitle);
    std::int16_t Refuse(bool unattended, std::int16_t code, const std::string& unattendedText,
                        const std::string& text, const std::string& title, std::string& message);
    // The report's state at the start of a run, and whether details are shown.
    void PrepareReportForRun();
    std::string ReportCaption() const;
    void ShowRunningReport();
    void FinishOperation();
    // The background count of what the setup includes, for the confirmation
    // and the progress; started once per run.
    void StartIncludedCount();
    // Tells the report window the walk's progress, a few times a second.
    void ShowProgress();
    // The progress display's end, and the closing line with the time the run took.
    void EndProgress();
    void WriteElapsedTime();
    // Refreshes the free-space label: at most a few times a second, and at
    // the end of a folder (`folderEnd`) whose copies it does not show yet.
    void ShowFreeSpace(bool folderEnd);

    // The walk.
    void WalkFolder(const std::string& folderPath) { WalkFolder(folderPath, nullptr, nullptr, 0); }
    // `index`: the subfolder's place in its parent's listing.
    void WalkFolder(const std::string& folderPath, FolderState* parent, const char* name,
                    std::uint32_t index);
    // Starts the readers ahead of a backup or a check at the open source folder.
    void StartReadAhead(FolderState& root);
    // The folder's reading by the readers ahead, when it is of the folder opened.
    void TakeReadAhead(FolderState& folder, const std::string& folderPath);
    // The status of the file `index` of the folder, read ahead or now.
    FileInfo SourceInfo(FolderState& folder, std::size_t index, const char* name);
    FileInfo TargetInfo(FolderState& folder, std::size_t index, const char* name);
    // Whether the target side of the folder's reading ahead can stand in for lstat.
    bool TargetReadAheadUsable(FolderState& folder);
    // Has the copies of the folder's next files from `next` on made ready, as
    // far as the bounds allow (WalkCopiesAhead.cpp).
    void QueueCopiesAhead(FolderState& folder, const std::string& folderPath, std::size_t next);
    // Hands the folder to the threads that make copies ahead, `first` being
    // the index of its first such copy; false when one of its two sides
    // cannot be opened or its data needs no copies ahead.
    bool StartCopiesAhead(FolderState& folder, const std::string& folderPath, std::size_t first);
    // Drops the copies of the folder that were made ahead and not taken.
    void EndCopiesAhead(FolderState& folder);
    // Starts the threads that make the copies of a backup ready ahead of its walk.
    void StartCopyAhead();
    // Whether the walk will likely copy the file `index` of the folder.
    bool LikelyCopied(FolderState& folder, std::size_t index, const FileInfo& source);
    // The copy of the file: the one made ready ahead put in place, or made now.
    CopyOutcome CopyOrPutInPlace(FileCase& file, FolderState& folder);
    std::string TargetPathOf(const std::string& sourcePath) const;
    // Readies the descriptor budgets, and notes the target folder's identity.
    void StartWalk();
    // Whether the folder just opened is the target (whatever path led to it)
    // or repeats a folder above it: the walk does not enter it.
    bool IsTargetOrLoop(const FolderHandle& folder) const;
    void ReportWalkError(int error, const std::string& folderPath);
    // A Yes/No question after an error, with the warning beep; true for Yes.
    bool AskWhetherToStop(const std::string& text, const std::string& title);
    void PauseAfterFirstCopy();
    bool IsExcluded(const std::string& path) const;
    bool PassesFileFilters(const std::string& path, std::string_view name) const;

    // The file procedure; `file` is reused for all files of the folder.
    void ProcessFile(std::size_t index, const char* name, FolderState& folder, FileCase& file);
    void OpenTargetFolder(FolderState& folder);
    // Removes the temporaries a killed run left in the target folder.
    void RemoveLeftTemporaries(FolderState& folder);
    bool ModifiedWithinDays(const FileInfo& info) const;
    bool DecideCopy(FileCase& file, FolderState& folder);
    bool PassesSizeAndSpaceGuards(FileCase& file, FolderState& folder);
    bool IsSwapFile(const std::string& sourcePath) const;
    bool AskAboutOlderOrSmaller(FileCase& file, FolderState& folder);
    bool Decide(const Warning& warning, FileCase& file, bool& warningOff);
    void AskAboutThumbs();
    bool MakeTargetFolder(FileCase& file, FolderState& folder);
    int MakeMissingTargetFolder(FolderState& folder);
    // Why the target cannot store the file, or "" (TargetDrive.cpp).
    std::string UnstorableReason(FileCase& file, FolderState& folder);
    void RefuseUnstorable(const FileCase& file, const std::string& reason);

    // The target drive during a run (TargetDrive.cpp).
    bool TargetLooksUnmounted(bool unattended, std::string& message, std::int16_t& result);
    void OpenTargetRoot();
    const TargetCapabilities& CapabilitiesOf(FolderState& folder);
    // Whether the target folder is gone or failing (the drive was removed);
    // `error` is what the last call on it failed with.
    bool TargetLost(int error);
    // Stops the run when the target is lost; true when it did.
    bool StopIfTargetLost(int error);
    // Whether the walk's own opening of the target folder met the folder the
    // run started with, not what took its place.
    bool TargetRootUnchanged(FolderState& folder);
    void FlushTarget();
    void ReportTargetMetadata();
    bool MakeBackupWritable(FileCase& file);
    void CopyOne(FileCase& file, FolderState& folder);
    void WriteFolderHeading(FolderState& folder);
    void EndCurrentLine();
    void WriteFileLine(const std::string& line);

    // The deletion (DeleteOperation.cpp) and its walk over the target tree
    // (DeleteWalk.cpp), which also serves the target's file-existence test.
    struct DeleteFolder;
    bool DeleteChecksPass(bool unattended, std::string& message, std::int16_t& result);
    // The wipe question; false for Cancel, otherwise its answer is kept.
    bool AskAboutOverwriting();
    void ShowRunningDeleteReport();
    void FinishDeleteOperation();
    void DeleteFilesInFolder(const std::string& folderPath);
    void DeleteFilesInFolder(DeleteFolder& folder);
    // False when the user chose to stop after its failure.
    bool DeleteOneFile(DeleteFolder& folder, const char* name);
    void WipeBeforeDeleting(DeleteFolder& folder, const char* name, const std::string& path);
    // Whether to stop after a failed deletion: asked at every sixth failure.
    bool AskAfterDeleteError(const std::string& message);
    void ReportDeleteWalkError(int error, const std::string& folderPath);
    void PauseAfterFirstDelete();

    Setup& setup_;
    OperationHost& host_;
    Report& report_;
    Clock& clock_;
    DiskSpaceQuery& disk_;
    RunRecord record_;
    ReportControls controls_;
    RunContext run_;
    SubfolderRules subfolderRules_;
    FolderLineContext folderLine_;
    TargetFreeSpace freeSpace_;
    std::chrono::steady_clock::time_point freeSpaceShownAt_{};
    // The descriptors held by the walks, one budget per tree.
    DescriptorBudget sourceDescriptors_;
    DescriptorBudget targetDescriptors_;
    // The target folder's device and inode, when it could be stat'ed.
    dev_t targetDevice_ = 0;
    ino_t targetInode_ = 0;
    bool targetKnown_ = false;
    // The target folder as the run found it at its start; what the target
    // drives can store; folders the run made.
    FolderHandle targetRoot_;
    bool targetRootChecked_ = false;
    bool targetLost_ = false;
    std::int32_t foldersMade_ = 0;
    TargetCapabilityCache capabilities_;
    IncludedCount includedCount_;
    std::unique_ptr<FolderReadAhead> readAhead_;
    std::unique_ptr<CopyAhead> copyAhead_;
    // Flushes the target while a backup copies (made with its first copy).
    std::unique_ptr<TargetWriteback> writeback_;
    ProgressMeter progress_;
    std::time_t runStartedAt_ = 0;
};

}  // namespace tarnwell
