// The file procedure of the walk: for one source file, decide whether it is
// new, modified or up to date, apply the guards (large system and swap files,
// free space, older and smaller source files, target folder, read-only
// backup) and copy it. One lstat per side; every decision reuses it.

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <string_view>

#include "engine/FileAttributes.h"
#include "engine/FileCompare.h"
#include "engine/FileCopy.h"
#include "engine/FilePaths.h"
#include "engine/FileTimes.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "engine/TargetFailure.h"
#include "engine/WalkFileCase.h"
#include "engine/WalkFilters.h"
#include "folders/FolderQueries.h"
#include "platform/FileCalls.h"
#include "platform/FileCopyAtomic.h"
#include "platform/FileStatus.h"
#include "platform/FolderMaking.h"
#include "report/NumberFormat.h"
#include "report/Report.h"
#include "report/ReportView.h"
#include "report/SizeFormat.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"
#include "util/DiskSpace.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

// Larger system and swap files than this are not backed up.
constexpr std::int64_t kLargeFileLimit = 10487560;

// Whether the name ends in `lowerTail` (ASCII) in any case. The program's case
// tables turn no other letter into an ASCII one, so this is the same as
// comparing the lower-cased name.
bool EndsWithIgnoringCase(std::string_view name, std::string_view lowerTail) {
    if (name.size() < lowerTail.size()) return false;
    const std::string_view tail = name.substr(name.size() - lowerTail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerTail[i])
            return false;
    }
    return true;
}

// Read-only as the platform means it: the owner may not write. A link never is.
bool BackupIsReadOnly(const FileInfo& info) {
    return info.kind == FileKind::Regular && (info.mode & S_IWUSR) == 0;
}

std::string Grouped(std::int64_t number) {
    return FormatNumber(static_cast<double>(number), 0);
}

}  // namespace

void OperationRunner::ProcessFile(std::size_t index, const char* name, FolderState& folder,
                                  FileCase& file) {
    file.Start(index, name);
    if (file.sourcePath == setup_.ReportFile) return;
    if (!PassesFileFilters(file.sourcePath, name)) return;

    file.source = SourceInfo(folder, index, name);
    if (file.source.exists) file.sourceLength = file.source.length;
    if (!folder.targetLooked) OpenTargetFolder(folder);
    if (!TargetRootUnchanged(folder) && StopIfTargetLost(ENOENT)) return;
    // A file the target cannot store has no backup: what its name finds
    // there, if anything, is another file's.
    const std::string unstorable = UnstorableReason(file, folder);
    if (!unstorable.empty()) {
        file.target.error = ENOENT;
    } else if (folder.targetCreated) {
        // The walk made the folder for this folder's files: none is there yet.
        file.target.error = ENOENT;
    } else if (folder.target.IsOpen()) {
        file.target = TargetInfo(folder, index, name);
    } else {
        file.target.error = folder.targetError;
    }
    if (!file.target.exists && file.target.error != 0 && file.target.error != ENOENT &&
        StopIfTargetLost(file.target.error))
        return;
    file.targetExists = file.target.IsFile();
    file.targetAbsent = !file.target.exists && file.target.error == ENOENT;
    if (file.targetExists) file.backupLength = file.target.length;

    file.isThumbs = EndsWithIgnoringCase(name, "thumbs.db");
    file.isSkippedThumbs = file.isThumbs && record_.SkipThumbsDb;
    file.withinPeriod = ModifiedWithinDays(file.source);

    if (file.targetExists && !file.isSkippedThumbs && file.withinPeriod) {
        if (setup_.WarnIfEarlier != 0) {
            file.isOlder = SourceIsOlder(file.source, file.target);
            if (file.isOlder) record_.OlderFound = true;
        }
        if (setup_.WarnIfSmaller != 0 && file.backupLength > 0 &&
            file.backupLength != kLengthUnreadable &&
            100.0 * static_cast<double>(file.sourceLength) /
                    static_cast<double>(file.backupLength) <
                run_.sizePercent) {
            file.isSmaller = true;
            record_.SmallerFound = true;
        }
    }

    file.needsCopy = DecideCopy(file, folder);
    if (!unstorable.empty()) {
        if (file.needsCopy) RefuseUnstorable(file, unstorable);
        return;
    }
    // The check only reports what a backup would copy.
    if (kind == OperationKind::CheckBackupState || !file.needsCopy) return;
    if (!PassesSizeAndSpaceGuards(file, folder)) return;
    if (!AskAboutOlderOrSmaller(file, folder) || !file.needsCopy) return;
    if (!MakeTargetFolder(file, folder)) return;
    if (!MakeBackupWritable(file)) return;
    const std::int32_t errorsBefore = record_.ErrorCount;
    CopyOne(file, folder);
    // A copy that failed because the drive went away stops the run.
    if (record_.ErrorCount != errorsBefore) StopIfTargetLost(0);
}

FileInfo OperationRunner::SourceInfo(FolderState& folder, std::size_t index, const char* name) {
    if (folder.ahead && index < folder.ahead->sourceFiles.size()) {
        const FileInfo& read = folder.ahead->sourceFiles[index];
        if (read.exists || read.error != 0) return read;
    }
    return ReadFileInfoAt(folder.source.Descriptor(), name);
}

FileInfo OperationRunner::TargetInfo(FolderState& folder, std::size_t index, const char* name) {
    if (TargetReadAheadUsable(folder) && index < folder.ahead->targetFiles.size()) {
        const FileInfo& read = folder.ahead->targetFiles[index];
        if (read.exists || read.error != 0) return read;
    }
    return ReadFileInfoAt(folder.target.Descriptor(), name);
}

bool OperationRunner::TargetReadAheadUsable(FolderState& folder) {
    if (folder.aheadTarget < 0) {
        // Read ahead of the copies into other folders: only where no other
        // source folder's files can land in this one (a case-blind target
        // takes "A/" and "a/" for one folder).
        const FolderIdentity* read = folder.ahead ? &folder.ahead->target : nullptr;
        folder.aheadTarget = read && read->known && !folder.ahead->targetFiles.empty() &&
                             folder.target.IsSameFolder(read->device, read->inode) &&
                             CapabilitiesOf(folder).caseSensitive;
    }
    return folder.aheadTarget == 1;
}

bool OperationRunner::ModifiedWithinDays(const FileInfo& info) const {
    if (run_.modifiedSinceDays < 0) return true;
    return tarnwell::ModifiedWithinDays(FileModifiedDay(info), run_.todayJdn,
                                        run_.modifiedSinceDays);
}

bool OperationRunner::DecideCopy(FileCase& file, FolderState& folder) {
    if (!file.withinPeriod) return false;
    if (!setup_.ReportFile.empty() && setup_.ReportFile == file.targetPath) return false;
    if (file.isSkippedThumbs) return false;
    if (kind == OperationKind::BackupAllFiles) return true;
    int textId = 0;
    if (!file.targetExists) {
        ++folder.newFiles;
        ++record_.NewFiles;
        record_.BytesToCopy += static_cast<double>(file.source.length);
        textId = 65;
    } else if (FilesDiffer(file.source, file.target)) {
        ++folder.modifiedFiles;
        ++record_.ModifiedFiles;
        record_.BytesToCopy += static_cast<double>(file.source.length);
        textId = 66;
    } else {
        return false;
    }
    if (!record_.SuppressDetails) {
        WriteFolderHeading(folder);
        WriteFileLine("      " + GetText(textId) + file.sourcePath);
    }
    return true;
}

bool OperationRunner::PassesSizeAndSpaceGuards(FileCase& file, FolderState& folder) {
    if (EndsWithIgnoringCase(file.name, ".sys") && file.sourceLength > kLargeFileLimit &&
        (setup_.FileExtension.empty() || setup_.FileExtension == "sys")) {
        WriteFileLine("      " + GetText(390) + " " + file.sourcePath + ".");
        return false;
    }
    if (file.sourceLength > kLargeFileLimit && IsSwapFile(file.sourcePath)) {
        WriteFileLine("      " + GetText(164) + " " + file.sourcePath + ".");
        return false;
    }
    if (file.targetExists) return true;

    double freeBytes = 0;
    const auto now = std::chrono::steady_clock::now();
    // Copies made ahead hold space that a walk copying one file after the
    // other would still have: the guard judges without them.
    if (copyAhead_ && freeSpace_.NeedsAsking(file.sourceLength, now)) copyAhead_->DropAll();
    if (!freeSpace_.FreeBytesFor(file.sourceLength, now, freeBytes))
        return true;
    if (freeBytes <= 0) {
        WriteFileLine("      The target drive is full.");
        ++record_.ErrorCount;
        const Message message =
            Notice("The target drive is full, so this backup operation\nmust be terminated.",
                   run_.title, MessageIcon::Exclamation);
        host_.Ask(message);
        folder.targetFull = true;
        record_.Cancelled = true;
        return false;
    }
    if (static_cast<double>(file.sourceLength) >= freeBytes) {
        WriteFileLine("      Insufficient space on the target drive for this file.");
        ++record_.ErrorCount;
        const std::string message = GetText(62) + "\n" + file.sourcePath + " (" +
                                    Grouped(file.sourceLength) + " " + GetText(152) + ").\n\n" +
                                    GetText(63) + " " + std::to_string(record_.ErrorCount) + ".\n" +
                                    GetText(64);
        if (AskAfterError(true, message)) record_.Cancelled = true;
        return false;
    }
    return true;
}

bool OperationRunner::MakeTargetFolder(FileCase& file, FolderState& folder) {
    // A backup that exists proves its folder, and so does the open folder.
    if (file.targetExists || folder.target.IsOpen()) return true;
    const int error = MakeMissingTargetFolder(folder);
    if (error == 0) return true;
    if (StopIfTargetLost(error)) return false;
    const std::string& targetFolder = folder.targetPath;
    const std::string reason = TargetFailure("the folder could not be made", error);
    ++record_.ErrorCount;
    if (!record_.SuppressDetails) WriteFileLine(GetText(165) + targetFolder + " " + reason);
    std::string text = GetText(166) + "\n" + targetFolder + "\n" + reason;
    const std::string asFile = targetFolder.substr(0, targetFolder.size() - 1);
    if (FileExists(asFile)) {
        const std::size_t slash = asFile.rfind('/');
        text += "\n" + GetText(387) + asFile.substr(slash + 1) + GetText(386) + "\n" +
                asFile.substr(0, slash + 1);
    }
    text += "\n\n" + GetText(64);
    if (AskWhetherToStop(text, GetText(167))) record_.Cancelled = true;
    folder.abandon = true;
    return false;
}

int OperationRunner::MakeMissingTargetFolder(FolderState& folder) {
    // The target folder itself is never made once the run has started: its
    // absence means the drive has gone.
    if (!folder.parent) return folder.targetError != 0 ? folder.targetError : ENOENT;
    FolderState& parent = *folder.parent;
    // Never through a link (or a file) in the place of a folder above; a
    // missing level above is made the same way first.
    if (!parent.target.IsOpen()) {
        if (parent.targetError != ENOENT)
            return parent.targetError != 0 ? parent.targetError : ENOENT;
        if (const int error = MakeMissingTargetFolder(parent)) return error;
    }
    const int parentFolder = parent.target.Descriptor();
    if (parentFolder < 0) return parent.target.Error() != 0 ? parent.target.Error() : ENOENT;
    // The source folder's bits as it was opened: opening it again for them
    // could cost a descriptor that was given back.
    FolderLikeSource like;
    if (folder.source.Mode() != 0) {
        const TargetCapabilities& target = CapabilitiesOf(folder);
        like.mode = folder.source.Mode();
        like.owner = folder.source.Owner();
        like.group = folder.source.Group();
        like.keepMode = target.keepsModes;
        like.keepOwner = target.ownersAsked && target.keepsOwners;
    }
    const int error = MakeFolderLikeSource(parentFolder, folder.name, folder.targetPath, like);
    if (error != 0 && error != EEXIST) return error;
    if (error == 0) ++foldersMade_;
    folder.targetLooked = false;
    OpenTargetFolder(folder);
    folder.targetCreated = error == 0 && folder.target.IsOpen();
    return folder.target.IsOpen() ? 0 : folder.targetError;
}

bool OperationRunner::MakeBackupWritable(FileCase& file) {
    if (!file.targetExists || !BackupIsReadOnly(file.target)) return true;
    if (clearReadOnly(file.targetPath)) return true;
    ++record_.ErrorCount;
    if (!record_.SuppressDetails) WriteFileLine(GetText(169) + file.targetPath);
    const std::string text =
        GetText(169) + "\n" + file.targetPath + "\n" + GetText(170) + "\n\n" + GetText(64);
    if (AskWhetherToStop(text, GetText(171))) record_.Cancelled = true;
    return false;
}

void OperationRunner::CopyOne(FileCase& file, FolderState& folder) {
    ReportView& view = report_.View();
    if (!folder.captionShown) {
        view.SetLabel(ProgressLabel::FileCaption, "File now being copied: ");
        folder.captionShown = true;
    }
    view.SetLabel(ProgressLabel::FileName, FileNameOfPath(file.sourcePath, true));

    const CopyOutcome outcome = CopyOrPutInPlace(file, folder);
    if (outcome.modeNotKept) record_.ModeNotKept = true;
    if (outcome.ownerNotKept) record_.OwnerNotKept = true;
    if (outcome.Failed()) {
        const std::string explanation = CopyErrorText(file.sourcePath);
        // The side at fault and the system's reason; the backup's path when it failed.
        const std::string detail = CopyFailureSentence(outcome);
        const std::string where =
            outcome.side == CopySide::Target ? "\r\n" + file.targetPath : std::string();
        EndCurrentLine();
        report_.Output("      " + GetText(79) + "\r\n" + file.sourcePath + "\r\n  " + explanation +
                           "\r\n  " + detail + where,
                       true);
        ++record_.ErrorCount;
        const std::string message = GetText(80) + "\n" + file.sourcePath + "\n" + file.targetPath +
                                    "\n\n" + explanation + "\n" + detail + "\n\n" + GetText(63) +
                                    " " + std::to_string(record_.ErrorCount) + ".\n" + GetText(64);
        if (AskAfterError(false, message)) {
            record_.Cancelled = true;
        } else {
            report_.Output("", true);
        }
        return;
    }
    ++folder.copiedFiles;
    ++record_.FilesCopied;
    if (file.source.exists) record_.BytesCopied += static_cast<double>(file.sourceLength);
    freeSpace_.Copied(file.sourceLength);
    if (!writeback_ && targetRoot_.IsOpen())
        writeback_ = std::make_unique<TargetWriteback>(targetRoot_.Descriptor(), run_.targetFolder);
    if (writeback_) writeback_->Copied(file.sourceLength);
    view.SetLabel(ProgressLabel::BytesCopied,
                  "Copied: " + FormatBytesAndMB(record_.BytesCopied, false) + " in " +
                      Grouped(record_.FilesCopied) + " file" +
                      (record_.FilesCopied == 1 ? "" : "s"));
    ShowFreeSpace(false);
}

void OperationRunner::WriteFolderHeading(FolderState& folder) {
    if (folder.headingWritten) return;
    folder.headingWritten = true;
    if (!report_.pendingFolderLine.empty()) {
        EndCurrentLine();
        report_.Output(report_.pendingFolderLine, true);
        report_.pendingFolderLine.clear();
    }
}

void OperationRunner::EndCurrentLine() {
    if (!report_.textBoxFull && report_.TextLength() > 0 && !report_.TextEndsWith("\r\n"))
        report_.Output("", true);
}

void OperationRunner::WriteFileLine(const std::string& line) {
    EndCurrentLine();
    report_.Output(line, true);
}

bool OperationRunner::IsSwapFile(const std::string& sourcePath) const {
    if (run_.swapFiles.empty()) return false;
    const std::string realPath =
        run_.realSourceFolder + sourcePath.substr(run_.sourceFolder.size());
    for (const std::string& swapFile : run_.swapFiles) {
        if (swapFile == realPath) return true;
    }
    return false;
}

}  // namespace tarnwell
