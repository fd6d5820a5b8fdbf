/*
 * Lists the files directly in a folder with their sizes, and shows them sorted in the report
 * window. ReadMatchingFiles reads the folder in one pass, counting every regular file and link and
 * keeping the name and length of each one that matches the pattern. ListFilesWithSizes turns these
 * into entry strings in the caller's slots. ListSourceFolderFiles prepares the window and retries
 * with more slots until the files fit, then sorts and outputs the names, stopping early once
 * record.Cancelled is set.
 */
#include "engine/Listing.h"

#include <algorithm>
#include <utility>

#include "engine/RunRecord.h"
#include "folders/FolderQueries.h"
#include "platform/FileFolderListing.h"
#include "report/NumberFormat.h"
#include "report/Report.h"
#include "report/ReportControls.h"
#include "report/ReportView.h"
#include "report/SizeFormat.h"
#include "setup/ProgramText.h"
#include "util/Sorting.h"
#include "util/StringUtil.h"

namespace tarnwell {

namespace {

// Program texts of the listing.
constexpr int kTextCaption = 380;
constexpr int kTextIntro = 381;
constexpr int kTextOneFile = 382;
constexpr int kTextManyFiles = 383;  // "999" stands for the count
constexpr int kTextSizeSum = 384;
constexpr int kTextFilesExcluded = 385;

constexpr std::string_view kLineEnd = "\r\n";

std::string ReplaceAll(std::string text, std::string_view what, const std::string& with) {
    // Each search resumes after the inserted text, so a replacement that itself holds `what` is
    // not replaced again; "999 files" with "1,234" gives "1,234 files".
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

std::string FileCountLabel(std::int32_t fileCount) {
    if (fileCount == 1) {
        return GetText(kTextOneFile);
    }
    // Every count but one, zero included, uses the many-files text.
    return ReplaceAll(GetText(kTextManyFiles), "999", FormatNumber(fileCount, 0));
}

struct ListedFile {
    std::string name;
    std::int64_t length = 0;
};

// The matching files of the folder in one pass, and the number of all its
// files; false when the folder cannot be read to the end.
bool ReadMatchingFiles(const std::string& folder, const std::string& pattern,
                       std::vector<ListedFile>& matching, std::size_t& allFiles) {
    FolderListing listing;
    if (listing.Open(folder) != 0) {
        return false;
    }
    FolderEntry entry;
    while (listing.Next(entry)) {
        // Only regular files and symbolic links count as files; folders and other kinds are
        // neither counted nor listed.
        if (entry.kind != FileKind::Regular && entry.kind != FileKind::Symlink) {
            continue;
        }
        ++allFiles;
        if (MatchFileName(entry.name, pattern, false)) {
            const FileInfo info = listing.InfoOf(entry.name);
            // A matching file whose status cannot be taken is listed with length 0.
            matching.push_back({std::move(entry.name), info.exists ? info.length : 0});
        }
    }
    // A listing that ends with an error is treated as unreadable, even when some names were
    // gathered.
    return listing.Error() == 0;
}

}  // namespace

std::int32_t ListFilesWithSizes(const std::string& folder, std::vector<std::string>& entries,
                                double& totalSize, const std::string& pattern, bool keepCase,
                                bool withSize) {
    if (!FolderExists(folder)) {
        return kListFolderUnreadable;
    }
    std::vector<ListedFile> matching;
    std::size_t allFiles = 0;
    if (!ReadMatchingFiles(folder, pattern, matching, allFiles)) {
        return kListFolderUnreadable;
    }
    // Only "*.*" checks for overflow; with other patterns, matches beyond the slots are dropped by
    // the loop below. Nothing is added to totalSize on this result, so a retry does not count
    // sizes twice.
    if (pattern == "*.*" && allFiles > entries.size()) {
        return kListTooManyFiles;
    }
    std::size_t filled = 0;
    for (ListedFile& file : matching) {
        if (filled == entries.size()) {
            break;
        }
        std::string entry = keepCase ? std::move(file.name) : ToLowerCase(file.name);
        const double size = static_cast<double>(file.length);
        // Only files that got a slot add to totalSize, and the caller's total is added to, not
        // reset.
        totalSize += size;
        if (withSize) {
            entry += " (" + FormatBytes(size, false) + ")";
        }
        entries[filled++] = std::move(entry);
    }
    return static_cast<std::int32_t>(filled);
}

void ListSourceFolderFiles(Report& report, ReportControls& controls, RunRecord& record,
                           const std::string& sourceFolder, std::int32_t fileCount,
                           bool excludeFilesInSourceFolder) {
    if (fileCount < 1) {
        return;
    }
    ReportView& view = report.View();
    view.SetCaption(GetText(kTextCaption));
    report.ClearText();
    report.AppendToWindowOnly(GetText(kTextIntro) + " " + sourceFolder + std::string(kLineEnd) +
                              std::string(kLineEnd));
    view.SetLabel(ProgressLabel::SourceFolder, sourceFolder);
    view.SetLabel(ProgressLabel::TargetFolder, FileCountLabel(fileCount));
    report.fullWaitSeconds = 15;
    record.Cancelled = false;  // a cancel of an earlier operation is not this one's
    controls.ShowRunning();
    view.ShowWindow();

    // Files that arrived after the caller counted them are listed as well.
    std::vector<std::string> entries(static_cast<std::size_t>(fileCount));
    double totalSize = 0;
    std::int32_t listed = 0;
    while ((listed = ListFilesWithSizes(sourceFolder, entries, totalSize, "*.*", true, true)) ==
           kListTooManyFiles) {
        // The slots double, so a count of 3 that meets 5 files retries with 6 slots and then fits.
        entries.resize(entries.size() * 2);
    }
    // An unreadable folder (-1) is treated as an empty listing.
    listed = std::max(listed, 0);
    SortStrings(entries, 0, listed - 1, true, 1);

    // Only the first `listed` slots hold names; the rest stay empty when the folder held fewer
    // files than were counted.
    for (std::int32_t i = 0; i < listed && !record.Cancelled; ++i) {
        report.Output(entries[static_cast<std::size_t>(i)], true);
    }

    std::string closing =
        std::string(kLineEnd) + GetText(kTextSizeSum) + " " + FormatBytesAndMB(totalSize, false);
    if (excludeFilesInSourceFolder) {
        closing += std::string(kLineEnd) + std::string(kLineEnd) + GetText(kTextFilesExcluded);
    }
    report.AppendToWindowOnly(closing);
    controls.ShowFinished();
}

}  // namespace tarnwell
