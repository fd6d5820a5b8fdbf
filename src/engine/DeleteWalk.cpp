// DeleteFilesInFolder: the walk over the target tree that deletes (or
// overwrites and deletes) the files matching the file extension, subfolders
// first, and removes the folders it empties: those it deleted files from and
// those whose subfolders it removed, so a chain of folders that held files
// only far down goes too. A folder that was empty before is left. In kind FileExistenceCheck it
// only looks for one such file. Each folder is opened by its name within its
// parent's descriptor and each file named within its folder's, so no link on
// the way is ever followed: a link to a folder is not entered, and a link to
// a file is deleted as a link, never wiped.

#include <vector>

#include "engine/FileDelete.h"
#include "engine/FilePaths.h"
#include "engine/FileWipe.h"
#include "engine/FolderContents.h"
#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "engine/Summaries.h"
#include "engine/TargetFailure.h"
#include "platform/FileCalls.h"
#include "platform/FileStatus.h"
#include "platform/FolderHandle.h"
#include "report/FolderLine.h"
#include "report/Report.h"
#include "report/ReportControls.h"
#include "report/ReportView.h"
#include "setup/FileExtensionCheck.h"
#include "setup/ProgramText.h"
#include "setup/Setup.h"

namespace tarnwell {

// One folder of the delete walk, alive while it and its subfolders are walked.
struct OperationRunner::DeleteFolder {
    DeleteFolder* parent = nullptr;  // null for the target folder
    const char* name = nullptr;      // the folder's name in the parent's listing
    std::string path;                // ends in "/"
    FolderHandle handle;
    std::int32_t deleted = 0;
    // Subfolders the walk removed because it had emptied them.
    std::int32_t foldersRemoved = 0;
    // Report lines for files that were deleted without being overwritten.
    std::vector<std::string> notOverwritten;

    bool IsTarget() const { return parent == nullptr; }
    // The target folder by its path, every other one by its name within its
    // parent's descriptor.
    int Open(DescriptorBudget& budget) {
        return parent ? handle.OpenIn(parent->handle, name, path, true)
                      : handle.Open(path, true, &budget);
    }
    // Whether the walk took something out of it: a file or a subfolder.
    bool Emptied() const { return deleted > 0 || foldersRemoved > 0; }
    // Removes the folder when it is empty; a failure (it still holds
    // something) leaves it as it is.
    void RemoveIfEmpty() {
        handle.Close();
        const int folder = parent->handle.Descriptor();
        if (folder >= 0 && RemoveFolderIn(folder, name) == 0) ++parent->foldersRemoved;
    }
};

void OperationRunner::DeleteFilesInFolder(const std::string& folderPath) {
    targetDescriptors_.SetLimit(heldDescriptorLimit);
    DeleteFolder target;
    target.path = folderPath;
    DeleteFilesInFolder(target);
}

void OperationRunner::DeleteFilesInFolder(DeleteFolder& folder) {
    if (record_.Cancelled) return;
    const bool existenceCheck = kind == OperationKind::FileExistenceCheck;
    if (existenceCheck && record_.Found) return;

    FolderContents contents;
    contents.error = folder.Open(targetDescriptors_);
    if (contents.error == 0) {
        // A bind mount of a folder above inside itself is not walked again.
        if (folder.handle.RepeatsAnAncestor()) return;
        contents = ReadFolder(folder.handle, folder.path,
                              folder.IsTarget() ? nullptr : &folder.parent->handle);
    }
    if (contents.virtualFs) return;
    if (contents.error != 0) {
        // The existence test only looks; the deletion reports it and goes on
        // with what could be read.
        if (existenceCheck) return;
        ReportDeleteWalkError(contents.error, folder.path);
        if (contents.files.Empty() && contents.subfolders.Empty()) return;
    }

    std::int32_t count = 0;
    for (std::size_t i = 0; i < contents.files.Size(); ++i) {
        if (FileExtensionMatches(contents.files[i], setup_.FileExtension, false)) ++count;
    }
    if (existenceCheck && count > 0) {
        record_.Found = true;
        return;
    }

    for (std::size_t i = 0; i < contents.subfolders.Size(); ++i) {
        DeleteFolder subfolder;
        subfolder.parent = &folder;
        subfolder.name = contents.subfolders[i];
        subfolder.path = folder.path + subfolder.name + "/";
        DeleteFilesInFolder(subfolder);
        if (existenceCheck && record_.Found) return;
        report_.View().PumpEvents();
        if (record_.Cancelled) return;
    }
    // A folder without files of its own to delete is not reported; it goes
    // when its subfolders went and left it empty.
    if (count == 0) {
        if (!folder.IsTarget() && folder.Emptied()) folder.RemoveIfEmpty();
        return;
    }
    // Held open meanwhile, or opened again (never through a link) when its
    // descriptor was given back for deeper folders.
    if (folder.handle.Descriptor() < 0) {
        ReportDeleteWalkError(folder.handle.Error(), folder.path);
        return;
    }

    ReportView& view = report_.View();
    view.SetLabel(ProgressLabel::TargetFolder,
                  "Target folder:  " + ShortenPathForDisplay(folder.path, folderLabelWidth));
    view.SetLabel(ProgressLabel::FileCaption, "");
    view.SetLabel(ProgressLabel::FileName, "");
    if (!record_.SuppressDetails) {
        DisplayNumFilesInFolder(report_, folderLine_, false, folder.path, count, false, false,
                                true);
    }
    for (std::size_t i = 0; i < contents.files.Size(); ++i) {
        const char* name = contents.files[i];
        if (!FileExtensionMatches(name, setup_.FileExtension, false)) continue;
        if (!DeleteOneFile(folder, name)) return;
        progress_.FileDone(0);
        ShowProgress();
        view.PumpEvents();
        if (record_.Cancelled) break;
    }

    if (!record_.SuppressDetails) {
        DisplayFilesDeleted(report_, Count16(static_cast<std::size_t>(count)),
                            Count16(static_cast<std::size_t>(folder.deleted)));
    }
    for (const std::string& line : folder.notOverwritten) WriteFileLine(line);
    if (folder.deleted > 0 && !folder.IsTarget()) PauseAfterFirstDelete();
    view.PumpEvents();
    if (!folder.IsTarget() && folder.Emptied()) folder.RemoveIfEmpty();
}

bool OperationRunner::DeleteOneFile(DeleteFolder& folder, const char* name) {
    ++record_.FilesCounted;
    const std::string path = folder.path + name;
    ReportView& view = report_.View();
    view.SetLabel(ProgressLabel::FileCaption, "File now being deleted: ");
    view.SetLabel(ProgressLabel::FileName, FileNameOfPath(path, true));

    if (overwriteBeforeDelete) WipeBeforeDeleting(folder, name, path);
    int error = 0;
    if (DeleteFileForceIn(folder.handle.Descriptor(), name, path, true, true, true, clock_,
                          &error)) {
        view.SetLabel(ProgressLabel::FileName, "");
        ++folder.deleted;
        ++record_.FilesDeleted;
        return true;
    }
    ++record_.DeleteErrorCount;
    const std::string reason = TargetFailure("the file could not be deleted", error);
    WriteFileLine("      " + GetText(105) + " " + path + " " + reason);
    const std::string message = GetText(105) + "\n" + path + "\n" + reason + "\n\n" + GetText(106) +
                                " " + std::to_string(record_.DeleteErrorCount) + ".\n" +
                                GetText(107);
    if (!AskAfterDeleteError(message)) return true;
    record_.Cancelled = true;
    return false;
}

void OperationRunner::WipeBeforeDeleting(DeleteFolder& folder, const char* name,
                                         const std::string& path) {
    const int descriptor = folder.handle.Descriptor();
    const FileInfo info = ReadFileInfoAt(descriptor, name);
    // A link goes as a link: what it points to is not the target's to wipe.
    if (info.kind != FileKind::Regular) return;
    // Bytes that other names still show are theirs: only the last name's
    // deletion may wipe them (a name outside the target keeps them for good).
    if (info.links > 1) {
        folder.notOverwritten.push_back(
            "      Not overwritten (it has other names, which keep its contents): " + path);
        return;
    }
    int error = 0;
    if (!WipeFileIn(descriptor, name, path, 0, true, true, &error))
        folder.notOverwritten.push_back("      Not overwritten (overwriting failed): " + path +
                                        " " + TargetFailure("it could not be written", error));
}

bool OperationRunner::AskAfterDeleteError(const std::string& message) {
    if (record_.DeleteErrorCount <= 0 || record_.DeleteErrorCount % 6 != 0) return false;
    if (AskWhetherToStop(message, GetText(110))) return true;
    report_.Output("\r\n", false);
    return false;
}

void OperationRunner::ReportDeleteWalkError(int error, const std::string& folderPath) {
    // Its files could not be deleted: the summary counts it with the failures.
    ++record_.DeleteErrorCount;
    WriteFileLine("Error: " + FolderErrorText(error) + " (" + folderPath +
                  ") (on the target: the folder could not be read)");
}

void OperationRunner::PauseAfterFirstDelete() {
    if (setup_.PauseAfterFirstDelete == 0 || record_.PausedAfterDelete) return;
    record_.PausedAfterDelete = true;
    if (unattendedRun) return;
    const Message message =
        Notice(GetText(393) + "\n" + GetText(394), run_.title, MessageIcon::Information);
    host_.Ask(message);
    controls_.PressPause();
}

}  // namespace tarnwell
