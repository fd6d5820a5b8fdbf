/*
 * Writes the closing summary of each operation and the short per-folder phrases about files
 * copied, found or deleted into the report. Each ReportFor function reads one RunRecord's counters
 * and writes captioned lines through Report::Output. The Display functions turn per-folder counts
 * into phrases whose wording depends on whether all, both, one or none of the files were affected.
 * Phrases that start a new line in the window are indented there by IndentInWindow, which must run
 * before the Output that it prepares.
 */
#include "engine/Summaries.h"

#include "report/NumberFormat.h"
#include "report/Report.h"
#include "report/ReportView.h"
#include "report/SizeFormat.h"

namespace tarnwell {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A phrase marked as indented starts on a new line four blanks in, in the
// window only: the blanks never reach the report file.
void IndentInWindow(Report& report) {
    // Indenting only after a line end keeps a phrase that continues an open line from getting
    // blanks in the middle.
    if (report.TextEndsWith(kLineEnd)) {
        report.AppendToWindowOnly("    ");
    }
}

// Per-folder counts are written plain, without separators or blanks.
std::string Plain(std::int32_t n) {
    return std::to_string(n);
}

// "  2 modified files and 3 files not <tail>"
std::string MixedPhrase(std::int16_t modified, std::int16_t fresh, std::string_view tail) {
    return "  " + Plain(modified) + " modified file" + Plural(modified) + " and " + Plain(fresh) +
           " file" + Plural(fresh) + " not " + std::string(tail);
}

void WriteCountLine(Report& report, std::string_view caption, std::int32_t count) {
    report.Output(std::string(caption) + FormatNumber(count, 0), true);
}

void WriteSumLine(Report& report, std::string_view caption, double bytes) {
    report.Output(std::string(caption) + FormatBytesAndMB(bytes, false), true);
}

// Equality with n is tested first, so three of three gives "All copied.", two of five gives "Only
// 2 files copied.", and n and copied both zero also give "All copied.".
void WriteAllFilesPhrase(Report& report, std::int16_t n, std::int16_t copied) {
    if (copied == n) {
        IndentInWindow(report);
        report.Output(copied == 1   ? "  Copied."
                      : copied == 2 ? "  Both copied."
                                    : "  All copied.",
                      true);
    } else if (copied == 0) {
        report.Output("  None copied.", true);
    } else if (copied == 1) {
        report.Output("  Only one file copied.", true);
    } else {
        report.Output("  Only " + Plain(copied) + " files copied.", true);
    }
}

void WriteNewAndModifiedPhrase(Report& report, std::int16_t n, std::int16_t fresh,
                               std::int16_t modified, std::int16_t copied) {
    // The files a backup of new and modified files would copy, compared below with those it did
    // copy.
    const int total = fresh + modified;
    // A lone file gets no first phrase; the "neither", "none" and "all are modified" phrases need
    // at least two files of one kind.
    if (fresh == n) {
        if (n > 1) {
            IndentInWindow(report);
            report.Output(
                fresh == 2 ? "  Neither previously backed up.  " : "  None previously backed up.  ",
                false);
        }
    } else if (modified == n) {
        if (modified > 1) {
            IndentInWindow(report);
            report.Output("  All are modified.  ", false);
        }
    } else if (total > 0) {
        IndentInWindow(report);
        report.Output(MixedPhrase(modified, fresh, "previously backed up.  "), false);
    }
    // With nothing copied, at most the first phrase is written.
    if (copied == 0) {
        return;
    }
    IndentInWindow(report);
    // Example: 2 modified and 3 new files out of 6, all 5 copied, give the mixed phrase followed
    // by "All Copied."; with only 4 copied it is "4 files copied.".
    if (total != copied) {
        if (copied == 1) {
            report.Output("One file copied.", true);
        } else {
            report.Output(Plain(copied) + " files copied.", false);
        }
    } else {
        report.Output(copied == 1 ? "Copied." : copied == 2 ? "Both copied." : "All Copied.", true);
    }
}

// "For files new or modified <entry>:" and the two counts, as the backup of
// new and modified files and the backup-state check both begin.
void WriteModifiedSinceCounts(Report& report, const RunRecord& record,
                              const std::string& modifiedSinceText, std::string_view newCaption) {
    report.Output("For files new or modified " + modifiedSinceText + ":", true);
    WriteCountLine(report, "Number of modified files: ", record.ModifiedFiles);
    WriteCountLine(report, newCaption, record.NewFiles);
}

// The temporaries of an interrupted run that the backup cleared away.
void WriteTemporariesRemoved(Report& report, const RunRecord& record) {
    const std::int32_t n = record.TemporariesRemoved;
    // Zero or a negative count writes nothing, so runs without temporaries show no such line.
    if (n <= 0) return;
    report.Output("Removed " + FormatNumber(n, 0) + " temporary file" + Plural(n) +
                      " left by an interrupted run.",
                  true);
}

}  // namespace

void DisplayFilesCopied(Report& report, OperationKind kind, std::int16_t numFiles,
                        std::int16_t numNewFiles, std::int16_t numModifiedFiles,
                        std::int16_t numFilesCopied) {
    if (kind == OperationKind::BackupAllFiles) {
        WriteAllFilesPhrase(report, numFiles, numFilesCopied);
    } else {
        WriteNewAndModifiedPhrase(report, numFiles, numNewFiles, numModifiedFiles, numFilesCopied);
    }
}

void DisplayNewAndModifiedFiles(Report& report, std::int16_t numFiles, std::int16_t numNewFiles,
                                std::int16_t numModifiedFiles) {
    const int total = numNewFiles + numModifiedFiles;
    std::string phrase;
    // All new: a single file gets no phrase, two get "Neither", more get "None"; the all-modified
    // branch works the same way.
    if (numNewFiles == numFiles) {
        if (numNewFiles == 2) {
            phrase = "  Neither are backed up.";
        } else if (numNewFiles > 2) {
            phrase = "  None are backed up.";
        }
    } else if (numModifiedFiles == numFiles) {
        if (numModifiedFiles == 2) {
            phrase = "  Both are modified.";
        } else if (numModifiedFiles > 2) {
            phrase = "  All are modified.";
        }
    } else if (total > 0) {
        phrase = MixedPhrase(numModifiedFiles, numNewFiles, "backed up.  ");
    }
    // An empty phrase writes nothing and adds no indent.
    if (!phrase.empty()) {
        IndentInWindow(report);
        report.Output(phrase, true);
    }
}

void DisplayFilesDeleted(Report& report, std::int16_t numFiles, std::int16_t numFilesDeleted) {
    std::string phrase;
    // Four files with none deleted give "  None deleted.", three of four give "  3 files
    // deleted."; when both counts are zero the first branch wins and gives "  All deleted.".
    if (numFilesDeleted == numFiles) {
        phrase = numFilesDeleted == 1   ? "  One file deleted."
                 : numFilesDeleted == 2 ? "  Both deleted."
                                        : "  All deleted.";
    } else if (numFilesDeleted == 0) {
        phrase = numFiles == 1   ? "  Not deleted."
                 : numFiles == 2 ? "  Neither deleted."
                                 : "  None deleted.";
    } else if (numFilesDeleted == 1) {
        phrase = "  One file deleted.";
    } else {
        phrase = "  " + Plain(numFilesDeleted) + " files deleted.";
    }
    report.Output(phrase, true);
}

void ReportForListFolders(Report& report, const RunRecord& record) {
    // In a listing BytesCopied holds the summed sizes of the files counted, not bytes copied.
    report.Output(
        std::string(kLineEnd) + "Number of folders: " + FormatNumber(record.FoldersCounted, 0),
        true);
    WriteCountLine(report, "Number of files: ", record.FilesCounted);
    WriteSumLine(report, "Sum of file sizes: ", record.BytesCopied);
    // The window is shown once the summary is complete.
    report.View().ShowWindow();
}

void ReportForBackupAllFiles(Report& report, const RunRecord& record) {
    report.Output("", true);
    WriteCountLine(report, "Number of non-empty folders accessed: ", record.FoldersCounted);
    WriteCountLine(report, "Number of files copied: ", record.FilesCopied);
    // The error line and the size sum appear only when they have something to report.
    if (record.ErrorCount > 0) {
        WriteCountLine(report,
                       "Number of errors when attempting to copy a file: ", record.ErrorCount);
    }
    if (record.FilesCopied > 0) {
        WriteSumLine(report, "Sum of sizes of files copied: ", record.BytesCopied);
    }
    WriteTemporariesRemoved(report, record);
}

void ReportForBackupModifiedFiles(Report& report, const RunRecord& record,
                                  const std::string& modifiedSinceText) {
    report.Output(kLineEnd, true);
    WriteModifiedSinceCounts(report, record, modifiedSinceText,
                             "Number of files not previously backed up: ");
    // The combined count appears only when both kinds were found: 2 modified and 3 new give 5.
    if (record.ModifiedFiles >= 1 && record.NewFiles >= 1) {
        WriteCountLine(report, "Number of files modified or not previously backed up: ",
                       record.ModifiedFiles + record.NewFiles);
    }
    WriteCountLine(report, "Number of files copied: ", record.FilesCopied);
    if (record.ErrorCount > 0) {
        WriteCountLine(report,
                       "Number of errors when attempting to copy a file: ", record.ErrorCount);
    }
    WriteSumLine(report, "Sum of sizes of files copied: ", record.BytesCopied);
    WriteTemporariesRemoved(report, record);
    // The progress label of bytes copied is hidden once the total is in the report.
    report.View().HideLabel(ProgressLabel::BytesCopied);
    // The warning count is written only for unattended runs with at least one skipped file.
    if (record.UnattendedRun && record.SkippedFiles > 0) {
        report.Output(std::string(kLineEnd) + "This report contains ", false);
        report.Output(record.SkippedFiles == 1 ? std::string("one warning.")
                                               : Plain(record.SkippedFiles) + " warnngs.",
                      true);
    }
}

void ReportForDeleteAllBackups(Report& report, const RunRecord& record) {
    report.Output("", true);
    WriteCountLine(report, "Number of files deleted: ", record.FilesDeleted);
    // Zero errors are stated in words rather than left out.
    if (record.DeleteErrorCount == 0) {
        report.Output("No file deletion errors.", true);
    } else {
        WriteCountLine(
            report, "Number of errors when attempting to delete a file: ", record.DeleteErrorCount);
    }
}

void ReportForCheckBackupState(Report& report, const RunRecord& record,
                               const std::string& modifiedSinceText) {
    report.Output("", true);
    WriteModifiedSinceCounts(report, record, modifiedSinceText, "Number of files not backed up: ");
    // Files in a folder that could not be read were never looked at.
    if (record.ErrorCount > 0) {
        WriteCountLine(report, "Number of folders that could not be read: ", record.ErrorCount);
    }
    // "All files backed up." is claimed only when nothing was found and every folder could be
    // read; with errors the empty counts prove nothing.
    if (record.ModifiedFiles == 0 && record.NewFiles == 0) {
        if (record.ErrorCount == 0) report.Output("All files backed up.", true);
    } else if (record.ModifiedFiles >= 1 && record.NewFiles >= 1) {
        WriteCountLine(report, "Number of files modified or not backed up: ",
                       record.ModifiedFiles + record.NewFiles);
    }
}

}  // namespace tarnwell
