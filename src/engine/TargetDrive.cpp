// The target drive during a run: a target folder that looks like a drive that
// is not mounted, what the target's file systems can store, a target that
// disappears or fails with I/O errors while the run goes on (the drive was
// removed), and flushing the run's writes to the drive at its end.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/OperationHost.h"
#include "engine/OperationRunner.h"
#include "engine/Summaries.h"
#include "engine/TargetNames.h"
#include "engine/UnmountedDrive.h"
#include "engine/WalkFileCase.h"
#include "platform/FileFaults.h"
#include "report/Report.h"
#include "setup/Setup.h"

namespace tarnwell {
namespace {

// Errors by which a file system says that its device is gone or failing.
bool IsDeviceFailure(int error) {
    return error == EIO || error == ENODEV || error == ENXIO || error == ENOTCONN ||
           error == ESHUTDOWN;
}

// Whether the folder can still be read: a removed device fails here even
// where its status is still cached.
int ReadOneEntry(int folder) {
    const int descriptor = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return errno;
    DIR* listing = fdopendir(descriptor);
    if (!listing) {
        const int error = errno;
        close(descriptor);
        return error;
    }
    errno = 0;
    const int error = readdir(listing) ? 0 : errno;
    closedir(listing);
    return error;
}

}  // namespace

bool OperationRunner::TargetLooksUnmounted(bool unattended, std::string& message,
                                           std::int16_t& result) {
    const std::string base = UnmountedDriveBase(run_.targetFolder, rootFolder, mountBases);
    if (base.empty()) return false;
    const std::string text = UnmountedDriveText(run_.targetFolder, base);
    if (unattended || unattendedRun) {
        message = text;
        result = kRunTargetNotMounted;
        return true;
    }
    const Message question = YesNoQuestion(text + "\n\nBack up to the system disk all the same?",
                                           run_.title, MessageAnswer::No, MessageIcon::Exclamation);
    if (host_.Ask(question) == MessageAnswer::Yes) return false;
    result = kRunDone;
    return true;
}

void OperationRunner::OpenTargetRoot() {
    targetRoot_.Open(run_.targetFolder);
    targetRootChecked_ = false;
    targetLost_ = false;
    foldersMade_ = 0;
    capabilities_.Clear();
    // What the target can store is found out before anything is written.
    if (targetRoot_.IsOpen()) capabilities_.For(targetRoot_);
}

const TargetCapabilities& OperationRunner::CapabilitiesOf(FolderState& folder) {
    if (folder.capabilities) return *folder.capabilities;
    static const TargetCapabilities kAnything;
    if (folder.target.IsOpen()) {
        folder.capabilities = &capabilities_.For(folder.target);
    } else if (folder.parent) {
        folder.capabilities = &CapabilitiesOf(*folder.parent);
    } else if (targetRoot_.IsOpen()) {
        folder.capabilities = &capabilities_.For(targetRoot_);
    } else {
        return kAnything;
    }
    return *folder.capabilities;
}

std::string OperationRunner::UnstorableReason(FileCase& file, FolderState& folder) {
    const TargetCapabilities& target = CapabilitiesOf(folder);
    std::string reason = tarnwell::UnstorableReason(target, file.name, file.source);
    if (!reason.empty() || target.caseSensitive || !folder.files) return reason;
    if (!folder.clashes.Built())
        folder.clashes.Build(*folder.files,
                             folder.target.IsOpen() ? folder.target.Descriptor() : -1);
    const std::string_view kept = folder.clashes.KeptNameFor(file.name);
    return kept.empty() ? "" : CaseClashReason(kept);
}

void OperationRunner::RefuseUnstorable(const FileCase& file, const std::string& reason) {
    ++record_.FilesNotStorable;
    WriteFileLine("      Not backed up: " + file.sourcePath + "\r\n        (" + reason + ")");
}

bool OperationRunner::TargetLost(int error) {
    if (targetLost_) return true;
    if (IsDeviceFailure(error) || !targetRoot_.IsOpen()) return true;
    struct stat held {};
    if (fstat(targetRoot_.Descriptor(), &held) != 0 || held.st_nlink == 0) return true;
    // Another folder under the target's path (the empty folder of a drive
    // that was unmounted) is not the target.
    struct stat now {};
    if (stat(run_.targetFolder.c_str(), &now) != 0 || now.st_dev != held.st_dev ||
        now.st_ino != held.st_ino)
        return true;
    return IsDeviceFailure(ReadOneEntry(targetRoot_.Descriptor()));
}

bool OperationRunner::StopIfTargetLost(int error) {
    if (targetLost_) return true;
    if (!record_.IsBackup || !TargetLost(error)) return false;
    targetLost_ = true;
    record_.Cancelled = true;
    // The stop is a failure of the run: the summary counts it with the errors.
    ++record_.ErrorCount;
    const std::string text = TargetLostText(run_.targetFolder, error);
    WriteFileLine("      " + text);
    host_.Ask(Notice(text, run_.title, MessageIcon::Exclamation));
    return true;
}

bool OperationRunner::TargetRootUnchanged(FolderState& folder) {
    if (targetRootChecked_) return true;
    FolderState* top = &folder;
    while (top->parent) top = top->parent;
    if (!top->target.IsOpen()) return true;
    targetRootChecked_ = true;
    struct stat walked {};
    struct stat held {};
    return fstat(top->target.Descriptor(), &walked) == 0 && targetRoot_.IsOpen() &&
           fstat(targetRoot_.Descriptor(), &held) == 0 && walked.st_dev == held.st_dev &&
           walked.st_ino == held.st_ino;
}

void OperationRunner::FlushTarget() {
    // A failed write is told to the first flush after it: maybe one made
    // while the backup copied.
    const int earlierError = writeback_ ? writeback_->Finish() : 0;
    writeback_.reset();
    if (!record_.IsBackup || targetLost_ || !targetRoot_.IsOpen()) return;
    if (record_.FilesCopied == 0 && foldersMade_ == 0) return;
    int error = InjectedFileError(FileCall::SyncFileSystem, run_.targetFolder);
    if (error == 0) {
        const int descriptor =
            openat(targetRoot_.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        error = descriptor < 0 || syncfs(descriptor) != 0 ? errno : 0;
        if (descriptor >= 0) close(descriptor);
    }
    if (error == 0) error = earlierError;
    if (error == 0) return;
    ++record_.ErrorCount;
    WriteFileLine("      " + FlushFailedText(run_.targetFolder, error));
}

void OperationRunner::ReportTargetMetadata() {
    if (!record_.IsBackup || record_.FilesCopied == 0) return;
    for (const auto& known : capabilities_.All()) ReportMetadataNotKept(report_, known.second);
}

}  // namespace tarnwell
