// WalkFolder: the recursive walk over the source tree. Each folder is read
// once; its files go through the file procedure (FileProcedure.cpp), then its
// walked subfolders follow.

#include <sys/stat.h>

#include "engine/FilePaths.h"
#include "engine/FolderContents.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "engine/Summaries.h"
#include "engine/WalkFileCase.h"
#include "engine/WalkFilters.h"
#include "folders/FolderQueries.h"
#include "folders/PathText.h"
#include "platform/FileFolderListing.h"
#include "report/FolderLine.h"
#include "report/Report.h"
#include "report/ReportView.h"
#include "setup/FileExtensionCheck.h"
#include "setup/PathFilters.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "util/DiskSpace.h"

namespace tarnwell {
namespace {

// Whether the walk enters the subfolder `path` of `parentPath`.
bool EntersSubfolder(const std::string& path, const std::string& parentPath, std::string_view name,
                     const SubfolderRules& rules, const std::vector<std::string>& excludedPaths) {
    // Whether the parent is a mount point matters only for recycle-bin names.
    const bool parentIsMountPoint = IsRecycleBinName(name) && IsMountPoint(parentPath);
    // The readers ahead call this same function on copies of the rules (see StartReadAhead), so
    // they choose the same subfolders as the walk.
    return ShouldWalkSubfolder(path, name, parentIsMountPoint, rules) &&
           !IsExcludedFilepath(path, excludedPaths);
}

}  // namespace

// Walks one folder, then recursively its entered subfolders. The outer call passes no parent; each
// nested call passes its parent's state and the subfolder's index in the parent's listing. The
// folder's state lives on this call's stack, so every ancestor stays valid while its subfolders
// are walked.
void OperationRunner::WalkFolder(const std::string& folderPathIn, FolderState* parent,
                                 const char* name, std::uint32_t index) {
    if (record_.Cancelled) return;
    const bool existenceCheck = kind == OperationKind::FileExistenceCheck;
    if (existenceCheck && record_.Found) return;

    const std::string folderPath = AddTrailingBackslash(folderPathIn);
    const bool isSource = folderPath == run_.sourceFolder;
    const bool listing = kind == OperationKind::ListFolders;
    const bool checking = kind == OperationKind::CheckBackupState;
    // Backup is false for a listing, a backup-state check or an existence check, whatever
    // record_.IsBackup says.
    const bool backup = record_.IsBackup && !existenceCheck && !listing && !checking;

    FolderState folder;
    folder.parent = parent;
    folder.name = name;
    folder.targetPath = TargetPathOf(folderPath);
    if (parent) {
        // The position is the chain of listing indexes from the root: the root has none, its
        // subfolder at index 2 has {2}, and that one's subfolder at index 0 has {2, 0}.
        // TakeReadAhead hands it to the readers.
        folder.position = parent->position;
        folder.position.push_back(index);
    }
    // The threads ahead of the walk end with it, however it ends.
    struct HelperStopper {
        OperationRunner* runner;
        ~HelperStopper() {
            if (!runner) return;
            runner->copyAhead_.reset();
            runner->readAhead_.reset();
        }
    } helperStopper{parent ? nullptr : this};

    if (!existenceCheck) {
        ReportView& view = report_.View();
        view.SetLabel(ProgressLabel::SourceFolder,
                      "Source folder: " + ShortenPathForDisplay(folderPath, folderLabelWidth));
        if (!listing) {
            view.SetLabel(
                ProgressLabel::TargetFolder,
                "Target folder:  " + ShortenPathForDisplay(folder.targetPath, folderLabelWidth));
        }
        view.SetLabel(ProgressLabel::FileCaption, "");
        view.SetLabel(ProgressLabel::FileName, "");
    }

    // The folder stays open while it is walked: its files are stat'ed and its
    // subfolders opened relative to it.
    FolderContents contents;
    if (parent) {
        // A subfolder is opened by name relative to its parent's open descriptor, the root by its
        // path.
        contents.error = folder.source.OpenIn(parent->source, name, folderPath, true);
    } else {
        // StartWalk must come first: it sets the descriptor limits and the target's device and
        // inode that IsTargetOrLoop and StartReadAhead use.
        StartWalk();
        contents.error = folder.source.Open(folderPath, true, &sourceDescriptors_);
    }
    if (contents.error == 0) {
        // A subfolder that is the target itself or repeats an ancestor is left unreported and
        // uncounted, with nothing below it walked.
        if (parent && IsTargetOrLoop(folder.source)) return;
        if (!parent) {
            // The helpers start once, from the root, because the readers need its open descriptor.
            StartReadAhead(folder);
            StartCopyAhead();
        }
        if (readAhead_) {
            TakeReadAhead(folder, folderPath);
            // Cancel was pressed while the walk waited for the folder's reading.
            if (record_.Cancelled) return;
        }
        if (folder.ahead) {
            contents = std::move(folder.ahead->contents);
        } else {
            contents = ReadFolder(folder.source, folderPath, parent ? &parent->source : nullptr);
        }
    }
    // A folder flagged as a virtual file system is left with nothing reported or counted.
    if (contents.virtualFs) return;

    bool unreadable = false;
    if (contents.error != 0) {
        // The existence test only looks, and the listing shows a refusing
        // folder in its line: the operations report it and count it.
        const bool refused = FolderErrorNumber(contents.error) == kErrorAccessDenied;
        if (!existenceCheck && !(refused && listing)) ReportWalkError(contents.error, folderPath);
        // Access refused: the walk goes on with what could be read.
        unreadable = contents.files.Empty() && contents.subfolders.Empty();
        // Any error other than refused access ends the folder here. Refused access ends it too
        // when nothing was read, except in a listing, which goes on and shows the folder with a
        // file count of -1.
        if (!refused || (unreadable && !listing)) return;
    }

    const std::size_t fileCount = contents.files.Size();
    std::int32_t numFiles = unreadable && listing ? -1 : static_cast<std::int32_t>(fileCount);
    // Only the root's own files are skipped; its subfolders are still walked.
    const bool filesExcluded = isSource && setup_.ExcludeFilesInSourceFolder != 0;
    if (!filesExcluded) {
        if (numFiles > 0 && (listing || existenceCheck)) {
            const bool notice =
                listing && numFiles >= 400 && !record_.SuppressDetails && !report_.textBoxFull;
            const std::size_t formerLength = report_.TextLength();
            if (notice) report_.AppendToWindowOnly(GetText(60));
            std::string path = folderPath;
            // In a listing this adds up the lengths of the files that pass the filters; an
            // existence check returns at the first such file.
            for (std::size_t i = 0; i < fileCount; ++i) {
                const char* fileName = contents.files[i];
                path.resize(folderPath.size());
                path += fileName;
                if (!PassesFileFilters(path, fileName)) continue;
                if (existenceCheck) {
                    record_.Found = true;
                    return;
                }
                const FileInfo info = ReadFileInfoAt(folder.source.Descriptor(), fileName);
                if (info.exists) record_.BytesCopied += static_cast<double>(info.length);
            }
            if (notice) report_.CutTextTo(formerLength);
        }

        if (!record_.SuppressDetails && !existenceCheck) {
            const bool immediate = !(checking || kind == OperationKind::BackupModifiedFiles);
            DisplayNumFilesInFolder(report_, folderLine_, true, folderPath, numFiles,
                                    listing || numFiles == 0, listing, immediate);
        }

        if (numFiles != 0 || listing) ++record_.FoldersCounted;
        if (numFiles > 0) {
            record_.FilesCounted += numFiles;
            if (backup || checking) {
                ShowFreeSpace(false);
                // One FileCase serves every file of the folder. folder.files points into contents,
                // which stays alive until the loop and EndCopiesAhead are done.
                FileCase file(folderPath, folder.targetPath);
                folder.files = &contents.files;
                for (std::size_t i = 0; i < fileCount; ++i) {
                    // Copies ahead are queued from file i on before file i itself is processed, so
                    // ProcessFile can find a prepared copy of it. EndCopiesAhead runs after the
                    // loop whether it ended or broke off.
                    QueueCopiesAhead(folder, folderPath, i);
                    ProcessFile(i, contents.files[i], folder, file);
                    // A negative length, one that could not be read, adds no progress.
                    if (file.sourceLength >= 0) progress_.FileDone(file.sourceLength);
                    ShowProgress();
                    report_.View().PumpEvents();
                    if (record_.Cancelled || folder.abandon) break;
                }
                EndCopiesAhead(folder);
                // An abandoned folder ends here, with no summary and no subfolders walked.
                if (folder.abandon) return;
                if (backup) ShowFreeSpace(true);
                if (!report_.textBoxFull && !record_.SuppressDetails) {
                    if (backup) {
                        DisplayFilesCopied(report_, kind, Count16(fileCount), folder.newFiles,
                                           folder.modifiedFiles, folder.copiedFiles);
                    } else {
                        DisplayNewAndModifiedFiles(report_, Count16(fileCount), folder.newFiles,
                                                   folder.modifiedFiles);
                    }
                    if (folder.targetFull) report_.Output("", true);
                }
                // The pause comes after the first folder in which anything was copied, and only
                // once per record (PausedOnce).
                if (backup && folder.copiedFiles > 0) PauseAfterFirstCopy();
            }
        }
    }
    // File names and the read-ahead result are released before the descent, so the recursion keeps
    // only its ancestors' subfolder names.
    contents.files = NameList();
    folder.ahead.reset();

    // Without IncludeSubfolders only the source folder's own subfolders are entered, one level
    // deep.
    if (!isSource && setup_.IncludeSubfolders == 0) return;
    if (record_.Cancelled) return;
    for (std::size_t i = 0; i < contents.subfolders.Size(); ++i) {
        const char* subfolder = contents.subfolders[i];
        const std::string path = folderPath + subfolder + "/";
        if (!EntersSubfolder(path, folderPath, subfolder, subfolderRules_, record_.ExcludedPaths))
            continue;
        // The listing index i, not the count of entered subfolders, becomes the last step of the
        // child's position.
        WalkFolder(path, &folder, subfolder, static_cast<std::uint32_t>(i));
        if (record_.Cancelled) return;
        if (existenceCheck && record_.Found) return;
    }
}

// Waits for the readers' result for this folder, named by its position and its path relative to
// the source folder, pumping window events meanwhile.
void OperationRunner::TakeReadAhead(FolderState& folder, const std::string& folderPath) {
    // Pause and Cancel act while the walk waits for a folder being read.
    const auto keepWaiting = [this] {
        report_.View().PumpEvents();
        return !record_.Cancelled;
    };
    folder.ahead =
        readAhead_->Take(folder.position, folderPath.substr(run_.sourceFolder.size()), keepWaiting);
    // Read from another folder than the one opened here: the walk reads it again.
    const FolderIdentity* read = folder.ahead ? &folder.ahead->source : nullptr;
    // The read is kept only when its folder is known and has the device and inode of the folder
    // opened here; otherwise folder.ahead stays empty and WalkFolder reads the folder itself.
    if (read && !(read->known && folder.source.IsSameFolder(read->device, read->inode)))
        folder.ahead.reset();
}

void OperationRunner::StartReadAhead(FolderState& root) {
    if (readAheadThreads <= 0) return;
    // Read-ahead serves only the backup-state check and the two backups.
    if (kind != OperationKind::CheckBackupState && kind != OperationKind::BackupAllFiles &&
        kind != OperationKind::BackupModifiedFiles)
        return;
    ReadAheadRules rules;
    rules.threads = readAheadThreads;
    rules.sourceFolder = run_.sourceFolder;
    rules.targetFolder = run_.targetFolder;
    rules.sourceRoot = root.source.Descriptor();
    rules.targetRoot = targetRoot_.IsOpen() ? targetRoot_.Descriptor() : -1;
    rules.targetIdentity = {targetDevice_, targetInode_, targetKnown_};
    rules.sourceFilesExcluded = setup_.ExcludeFilesInSourceFolder != 0;
    rules.deeperSubfolders = setup_.IncludeSubfolders != 0;
    // The walk's own decisions, on copies of what they depend on: the
    // readers never touch what the walk's thread may change.
    const bool reportFileInSource =
        !setup_.ReportFile.empty() && setup_.ReportFile.rfind(run_.sourceFolder, 0) == 0;
    // The readers get a file test only when something can reject a file: a report file inside the
    // source folder, excluded paths or an extension filter. The lambda repeats PassesFileFilters
    // and also rejects the report file's exact path.
    if (reportFileInSource || !record_.ExcludedPaths.empty() || !setup_.FileExtension.empty())
        rules.looksAtFile = [reportFile = setup_.ReportFile, excluded = record_.ExcludedPaths,
                             extension = setup_.FileExtension](const std::string& path,
                                                               std::string_view name) {
            return path != reportFile && !IsExcludedFilepath(path, excluded) &&
                   FileExtensionMatches(name, extension, false);
        };
    rules.entersSubfolder = [subfolders = subfolderRules_, excluded = record_.ExcludedPaths](
                                const std::string& path, const std::string& parentPath,
                                const char* name) {
        return EntersSubfolder(path, parentPath, name, subfolders, excluded);
    };
    readAhead_ = std::make_unique<FolderReadAhead>(std::move(rules));
}

// sourcePath must begin with the source folder: with source "/src/" and target "/bak/",
// "/src/a/b/" maps to "/bak/a/b/".
std::string OperationRunner::TargetPathOf(const std::string& sourcePath) const {
    return run_.targetFolder + sourcePath.substr(run_.sourceFolder.size());
}

void OperationRunner::PauseAfterFirstCopy() {
    if (setup_.PauseAfterFirstCopy == 0 || record_.PausedOnce) return;
    // No pause when subfolders are not included and the setup lists at most one included
    // subfolder.
    if (setup_.IncludeSubfolders == 0 && setup_.IncludedSubfolders.size() <= 1) return;
    if (!unattendedRun) {
        const Message message = Notice("Source disk or folder: " + setup_.SourceFolder +
                                           "\nTarget disk or folder: " + setup_.TargetFolder +
                                           "\n\n" + GetText(391) + "\n" + GetText(392),
                                       run_.title, MessageIcon::Information);
        host_.Ask(message);
        controls_.PressPause();
    }
    // An unattended run never pauses, yet is marked as paused, so the test is not made again.
    record_.PausedOnce = true;
}

void OperationRunner::StartWalk() {
    sourceDescriptors_.SetLimit(heldDescriptorLimit);
    targetDescriptors_.SetLimit(heldDescriptorLimit);
    struct stat status {};
    // When stat fails the target stays unknown, device and inode come from the zeroed struct, and
    // IsTargetOrLoop rests on the ancestor test alone.
    targetKnown_ = !run_.targetFolder.empty() && stat(run_.targetFolder.c_str(), &status) == 0;
    targetDevice_ = status.st_dev;
    targetInode_ = status.st_ino;
}

bool OperationRunner::IsTargetOrLoop(const FolderHandle& folder) const {
    return (targetKnown_ && folder.IsSameFolder(targetDevice_, targetInode_)) ||
           folder.RepeatsAnAncestor();
}

void OperationRunner::ReportWalkError(int error, const std::string& folderPath) {
    ++record_.ErrorCount;
    const std::string reason = FolderErrorText(error);
    WriteFileLine("      Could not read the source folder " + folderPath + ": " + reason + ".");
    // The count was raised first, so the message shows the errors including this one.
    const std::string message = "Error: " + reason + " (" + folderPath + ")\n\n" + GetText(63) +
                                " " + std::to_string(record_.ErrorCount) + ".\n" + GetText(64);
    // A refused folder is often one of many: asked about at every sixth
    // error, like a failed copy. Anything else is asked about at once.
    const bool askAlways = FolderErrorNumber(error) != kErrorAccessDenied;
    if (AskAfterError(askAlways, message)) record_.Cancelled = true;
}

bool OperationRunner::AskAfterError(bool askAlways, const std::string& message) {
    // A refused folder is asked about only when the count reaches 6, 12, 18 and so on.
    const bool ask = askAlways || (record_.ErrorCount > 0 && record_.ErrorCount % 6 == 0);
    return ask && AskWhetherToStop(message, GetText(83));
}

bool OperationRunner::AskWhetherToStop(const std::string& text, const std::string& title) {
    host_.SetQuestionShowing(true);
    host_.Beep(350, 350);
    const Message question =
        YesNoQuestion(text, title, MessageAnswer::No, MessageIcon::Exclamation);
    const bool stop = host_.Ask(question) == MessageAnswer::Yes;
    host_.SetQuestionShowing(false);
    return stop;
}

bool OperationRunner::IsExcluded(const std::string& path) const {
    return IsExcludedFilepath(path, record_.ExcludedPaths);
}

bool OperationRunner::PassesFileFilters(const std::string& path, std::string_view name) const {
    return !IsExcluded(path) && FileExtensionMatches(name, setup_.FileExtension, false);
}

}  // namespace tarnwell
