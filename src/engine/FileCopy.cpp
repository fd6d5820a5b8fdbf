/*
 * Gets an errno either from a read-only pre-check or from the atomic platform copy, then turns a
 * failure into report text. That text is a program text chosen by how the source fails to open,
 * plus a sentence that names the failing side.
 */
#include "engine/FileCopy.h"

#include <cerrno>

#include "platform/FileCopyAtomic.h"
#include "platform/FileOpenError.h"
#include "platform/FileStatus.h"
#include "setup/ProgramText.h"

namespace tarnwell {
namespace {

constexpr int kTextFileBusy = 346;
constexpr int kTextAccessRefused = 347;
constexpr int kTextCopyFailed = 172;

}  // namespace

bool CopyFileOver(const std::string& sourcePath, const std::string& targetPath,
                  std::string& errorText, bool overwrite) {
    errorText.clear();
    int error = 0;
    const FileInfo backup = ReadFileInfo(targetPath);
    // Only when overwriting does a regular backup without the owner write bit fail, with EACCES,
    // and the atomic copy is then never attempted.
    if (overwrite && backup.exists && backup.kind == FileKind::Regular && !(backup.mode & S_IWUSR))
        error = EACCES;
    else
        error = CopyFileAtomically(sourcePath, targetPath, overwrite).error;
    if (error == 0) return true;
    errorText = CopyFailureReason(error);
    return false;
}

std::string CopyErrorText(const std::string& path) {
    switch (error_on_file_open(path)) {
        case kFileBusy:
            return GetText(kTextFileBusy);
        case kFileAccessRefused:
            return GetText(kTextAccessRefused);
        default:
            return GetText(kTextCopyFailed);
    }
}

std::string CopyFailureSentence(const CopyOutcome& outcome) {
    // A changed source has no side at fault, so its reason follows "The source file" directly.
    if (outcome.error == kSourceChanged)
        return "The source file " + CopyFailureReason(outcome.error) + ".";
    const char* side = outcome.side == CopySide::Target ? "The backup could not be written: "
                                                        : "The source file could not be read: ";
    return side + CopyFailureReason(outcome.error) + ".";
}

}  // namespace tarnwell
