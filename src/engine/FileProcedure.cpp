// The file procedure of the walk: for one source file, decide whether it is
// new, modified or up to date, apply the guards (large system and swap files,
// free space, older and smaller source files, target folder, read-only
// backup) and copy it. One lstat per side; every decision reuses it.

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
#include "engine/WalkFileCase.h"
#include "engine/WalkFilters.h"
#include "folders/FolderQueries.h"
#include "platform/FileCalls.h"
#include "platform/FileCopyAtomic.h"
#include "platform/FileStatus.h"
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

void OperationRunner::ProcessFile(const char* name, FolderState& folder, FileCase& file) {
    file.Start(name);
    if (file.sourcePath == setup_.ReportFile) return;
    if (!PassesFileFilters(file.sourcePath, name)) return;

    file.source = ReadFileInfoAt(folder.source.Descriptor(), name);
    if (file.source.exists) file.sourceLength = file.source.length;
    if (!folder.targetLooked) OpenTargetFolder(folder);
    if (folder.targetCreated) {
        // The walk made the folder for this folder's files: none is there yet.
        file.target.error = ENOENT;
    } else if (folder.target.IsOpen()) {
        file.target = ReadFileInfoAt(folder.target.Descriptor(), name);
    } else {
        file.target.error = folder.targetError;
    }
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
    // The check only reports what a backup would copy.
    if (kind == OperationKind::CheckBackupState || !file.needsCopy) return;
    if (!PassesSizeAndSpaceGuards(file, folder)) return;
    if (!AskAboutOlderOrSmaller(file, folder) || !file.needsCopy) return;
    if (!MakeTargetFolder(file, folder)) return;
    if (!MakeBackupWritable(file)) return;
    CopyOne(file, folder);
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
        textId = 65;
    } else if (FilesDiffer(file.source, file.target)) {
        ++folder.modifiedFiles;
        ++record_.ModifiedFiles;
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
    if (!freeSpace_.FreeBytesFor(file.sourceLength, std::chrono::steady_clock::now(), freeBytes))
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
    const std::string& targetFolder = folder.targetPath;
    // Mostly only the last level is missing: one mkdir, and the whole path
    // only when that is not enough.
    FolderState* parent = folder.parent;
    // Never through a link (or a file) in the place of a folder above, nor
    // below one that could not be opened (again).
    const bool blocked = parent && (parent->target.IsOpen() ? parent->target.Descriptor() < 0
                                                            : parent->targetError != ENOENT);
    const bool made = !blocked && (parent && parent->target.IsOpen()
                                       ? MakeFolderIn(parent->target.Descriptor(), folder.name)
                                       : MakeFolder(targetFolder)) == 0;
    if (made || (!blocked && CreateFolderPath(targetFolder))) {
        // Levels above that were missing are there now: look again.
        for (FolderState* above = parent; above && !above->target.IsOpen(); above = above->parent)
            above->targetLooked = false;
        OpenTargetFolder(folder);
        folder.targetCreated = made && folder.target.IsOpen();
        if (folder.target.IsOpen()) return true;
    }
    ++record_.ErrorCount;
    if (!record_.SuppressDetails) WriteFileLine(GetText(165) + targetFolder);
    std::string text = GetText(166) + "\n" + targetFolder;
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

    // Both folders are open, the source was stat'ed, a read-only backup was
    // made writable: the copy repeats none of it.
    const FileAt from{folder.source.Descriptor(), file.name, file.sourcePath};
    const FileAt to{folder.target.Descriptor(), file.name, file.targetPath};
    if (CopyFileAtomically(
            from, file.source, to,
            file.targetAbsent ? ExistingTarget::NotExpected : ExistingTarget::Replace) != 0) {
        const std::string explanation = CopyErrorText(file.sourcePath);
        EndCurrentLine();
        report_.Output("      " + GetText(79) + "\r\n" + file.sourcePath + "\r\n  " + explanation,
                       true);
        ++record_.ErrorCount;
        const std::string message = GetText(80) + "\n" + file.sourcePath + "\n" + file.targetPath +
                                    "\n\n" + explanation + "\n\n" + GetText(63) + " " +
                                    std::to_string(record_.ErrorCount) + ".\n" + GetText(64);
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
