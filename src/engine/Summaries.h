#pragma once
// The report's fixed English wording: the short phrase after each folder's
// count line and the closing summary of each operation. Everything goes
// through Report::Output, except the window-only indentation of the phrases.
//
// Per-folder counts are written plain ("12"); counts in the closing summaries
// carry the locale's thousands separator ("1,234"), byte sums the
// bytes-and-megabytes form ("1,234,567 bytes (1.18 MB)").

#include <cstdint>
#include <string>

#include "engine/RunRecord.h"

namespace tarnwell {

class Report;
struct TargetCapabilities;

// The phrase after a folder's line in a backup. `kind` chooses the wording of
// BackupAllFiles; every other kind gets the new-and-modified wording.
void DisplayFilesCopied(Report& report, OperationKind kind, std::int16_t numFiles,
                        std::int16_t numNewFiles, std::int16_t numModifiedFiles,
                        std::int16_t numFilesCopied);

// The phrase after a folder's line in a backup-state check.
void DisplayNewAndModifiedFiles(Report& report, std::int16_t numFiles, std::int16_t numNewFiles,
                                std::int16_t numModifiedFiles);

// The phrase after a folder's line in a delete operation.
void DisplayFilesDeleted(Report& report, std::int16_t numFiles, std::int16_t numFilesDeleted);

// Closing summaries, called once at the end of their operation after it has
// set report.closingSummary. `modifiedSinceText` is the text of the current
// entry of the modified-since list.
void ReportForListFolders(Report& report, const RunRecord& record);
void ReportForBackupAllFiles(Report& report, const RunRecord& record);
// Also hides the bytes-copied label; the warning count (SkippedFiles) is
// reported only when record.UnattendedRun is set.
void ReportForBackupModifiedFiles(Report& report, const RunRecord& record,
                                  const std::string& modifiedSinceText);
void ReportForDeleteAllBackups(Report& report, const RunRecord& record);
void ReportForCheckBackupState(Report& report, const RunRecord& record,
                               const std::string& modifiedSinceText);

// Once-per-run lines about the target drive.
// Which metadata the target does not keep (nothing when it keeps all).
void ReportMetadataNotKept(Report& report, const TargetCapabilities& target);
// The count of files the target cannot store, when there are any.
void ReportNotStorable(Report& report, const RunRecord& record);
// The target folder went away or failed while the run went on.
std::string TargetLostText(const std::string& targetFolder, int error);
// The run's writes could not be flushed to the target drive.
std::string FlushFailedText(const std::string& targetFolder, int error);

}  // namespace tarnwell
