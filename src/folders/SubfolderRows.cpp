/*
 * Builds the rows of the subfolder selection. The source folder is listed once, and each real
 * subfolder outside a recycle bin is described by counting its files and subfolders and measuring
 * its size. The rows are sorted by caption before the included list ticks them. The row vector is
 * the state that the ticking, summary and name-listing calls later read or change, so
 * ReadSubfolderRows must come first.
 */
#include "folders/SubfolderRows.h"

#include <algorithm>
#include <cstdint>

#include "engine/FolderRules.h"
#include "folders/FolderQueries.h"
#include "folders/FolderScan.h"
#include "folders/PathText.h"
#include "platform/FileStatus.h"
#include "report/NumberFormat.h"
#include "report/SizeFormat.h"
#include "util/Sorting.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// "no files", "1 file", "1,234 files".
std::string Counted(std::int32_t count, const std::string& noun) {
    if (count == 0) return "no " + noun + "s";
    if (count == 1) return "1 " + noun;
    return FormatNumber(count, 0) + " " + noun + "s";
}

// Describes one subfolder: how many files and subfolders it holds and how
// much data lies under it, or why it cannot be read.
SubfolderRow ReadRow(const std::string& folder, const std::string& name) {
    SubfolderRow row;
    row.name = name;
    const std::string path = folder + name + "/";

    std::string error;
    double size = -1;  // the files' sizes are wanted
    // A failed file count leaves the subfolder count at -1 without a second read, so error then
    // holds the file count's reason.
    const std::int32_t files = CountFilesInFolder(path, "*.*", false, error, size);
    int errorNumber = 0;
    const std::int32_t subfolders = files < 0 ? -1 : CountSubfolders(path, error, errorNumber);
    // The counts also tell whether the folder is empty (an unreadable one
    // counts as empty), without reading it again.
    row.empty = files < 0 || (files == 0 && subfolders <= 0);
    std::string description;
    if (subfolders < 0) {
        description = error;
    } else {
        description = Counted(files, "file") + " and " + Counted(subfolders, "subfolder");
        if (files > 0 || subfolders > 0) {
            if (subfolders > 0) {
                std::int32_t fileCount = 0;
                std::int16_t maxFiles = kRowFileLimit;
                std::int32_t treeError = 0;
                // size, already holding the direct files' total, is handed to the tree count with
                // a cap of kRowFileLimit files; maxFiles coming back as -2 marks the cut, so the
                // caption says "over ".
                CountFilesInTree(true, path, "*.*", fileCount, maxFiles, true, size, treeError);
                row.sizeIsLowerBound = maxFiles == -2;
            }
            row.size = size;
            description +=
                std::string(", ") + (row.sizeIsLowerBound ? "over " : "") + FormatSize(size, false);
        }
    }
    row.caption = name + " {" + description + "}";
    // A row cannot be ticked when its description names a refused access, when it is readable but
    // holds nothing, or when its name has a CR or LF, which would split a line of the returned
    // list.
    row.tickable = ToLowerCase(description).find("permission denied") == std::string::npos &&
                   !(files == 0 && subfolders == 0) &&
                   name.find_first_of(kLineEnd) == std::string::npos;
    return row;
}

// Sorts the rows by caption, ignoring case. Each row's index travels behind
// its caption (after a NUL, which no name holds) through the sort.
void SortRows(std::vector<SubfolderRow>& rows) {
    std::vector<std::string> keyed;
    keyed.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keyed.push_back(rows[i].caption + '\0' + std::to_string(i));
    SortStrings(keyed, 0, static_cast<int>(keyed.size()) - 1, true, 1);
    std::vector<SubfolderRow> sorted;
    sorted.reserve(rows.size());
    for (const std::string& key : keyed)
        sorted.push_back(std::move(rows[std::stoul(key.substr(key.rfind('\0') + 1))]));
    rows = std::move(sorted);
}

// The included names, lower-cased, exactly as the lines hold them.
std::vector<std::string> LowerCaseLines(const std::string& text) {
    std::vector<std::string> lines;
    SplitString(text, kLineEnd, 1, lines, false);
    for (std::string& line : lines) line = ToLowerCase(line);
    return lines;
}

}  // namespace

SubfolderReading ReadSubfolderRows(const std::string& folder, const std::string& includedText,
                                   const SubfolderProgress& afterEach) {
    SubfolderReading reading;
    std::string source = folder;
    EnsureTrailingBackslash(source);
    std::vector<std::string> names;
    // All names are gathered before any subfolder is read, so the listing has ended before the
    // slower per-row counts begin.
    const int error = ScanFolder(source, [&](const FolderEntry& entry, const FolderListing&) {
        if (entry.kind == FileKind::Folder) names.push_back(entry.name);
        return true;
    });
    if (error != 0) {
        reading.error = ErrorText(error);
        return reading;
    }

    int read = 0;
    for (const std::string& name : names) {
        if (!IsRecycleBin(source + name + "/")) reading.rows.push_back(ReadRow(source, name));
        // The progress count includes skipped recycle bins; a false return discards every row read
        // so far.
        if (afterEach && !afterEach(++read)) {
            reading.rows.clear();
            reading.cancelled = true;
            return reading;
        }
    }
    SortRows(reading.rows);

    const std::vector<std::string> included = LowerCaseLines(includedText);
    // Ticking runs after the sort; names are matched without regard to case, as whole lines.
    for (SubfolderRow& row : reading.rows) {
        row.ticked =
            row.tickable && !row.empty &&
            std::find(included.begin(), included.end(), ToLowerCase(row.name)) != included.end();
    }
    return reading;
}

bool IsTargetRow(const std::string& folder, const SubfolderRow& row, const std::string& target) {
    std::string path = folder;
    EnsureTrailingBackslash(path);
    std::string targetFolder = target;
    EnsureTrailingBackslash(targetFolder);
    // Example: folder "/src", row "Backup" and target "/SRC/backup//" both become "/src/backup/".
    return ToLowerCase(path + row.name + "/") == ToLowerCase(targetFolder);
}

void TickAllRows(std::vector<SubfolderRow>& rows, bool tick) {
    // Unticking also clears rows that cannot be ticked.
    for (SubfolderRow& row : rows) row.ticked = tick && row.tickable;
}

std::string SelectionSummaryText(const std::vector<SubfolderRow>& rows, bool withTotal) {
    std::size_t ticked = 0;
    double total = 0;
    bool over = false;
    for (const SubfolderRow& row : rows) {
        if (!row.ticked) continue;
        ++ticked;
        total += row.size;
        over = over || row.sizeIsLowerBound;
    }
    if (ticked == 0) return "No subfolders selected.";
    std::string text;
    if (ticked == 1) {
        text = "One subfolder selected.";
    } else if (ticked == rows.size()) {
        text = "All " + std::to_string(rows.size()) + " subfolders selected.";
    } else {
        text = FormatNumber(static_cast<double>(ticked), 0) + " selected (of " +
               FormatNumber(static_cast<double>(rows.size()), 0) + ").";
    }
    if (withTotal)
        text +=
            std::string("\nA total of ") + (over ? "over " : "") + FormatSize(total, false) + ".";
    return text;
}

std::string SelectedNamesText(const std::vector<SubfolderRow>& rows) {
    std::string text;
    for (const SubfolderRow& row : rows) {
        // Rows are in caption order after ReadSubfolderRows, so the names come in that order.
        if (row.ticked) text += row.name + std::string(kLineEnd);
    }
    return text;
}

}  // namespace tarnwell
