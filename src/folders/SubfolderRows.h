#pragma once
// The rows of the select-subfolders window: one per immediate subfolder of
// the source, with a short description of what it holds, sorted by caption;
// which rows may be ticked; the running summary of the selection and the
// names handed back. Names stay the native bytes found on disk.

#include <functional>
#include <string>
#include <vector>

namespace tarnwell {

// The size of a subfolder that has subfolders is measured over at most this
// many files, so that a huge subfolder does not stall the reading.
inline constexpr int kRowFileLimit = 200;

struct SubfolderRow {
    std::string name;               // the subfolder's name, byte for byte as on disk
    std::string caption;            // "docs {12 files and 3 subfolders, 1.25 MB}"
    double size = 0;                // bytes found under the subfolder
    bool sizeIsLowerBound = false;  // the count stopped at kRowFileLimit: "over "
    bool empty = false;             // no file and no subfolder, or unreadable
    // False for a subfolder that refuses access, holds nothing, or whose
    // name a line of the included list cannot hold (a line break in it).
    bool tickable = true;
    bool ticked = false;
};

struct SubfolderReading {
    std::vector<SubfolderRow> rows;
    std::string error;       // the source folder could not be read: why
    bool cancelled = false;  // the progress callback stopped the reading
};

// Called after each subfolder with the number read so far; false stops the
// reading at once.
using SubfolderProgress = std::function<bool(int subfoldersRead)>;

// Reads the subfolders of `folder` (recycle bins left out) and sorts their
// rows by caption, ignoring case. A row starts ticked when it may be ticked,
// is not empty and its name equals, ignoring case, a line of `includedText`
// (names separated by CR LF).
SubfolderReading ReadSubfolderRows(const std::string& folder, const std::string& includedText,
                                   const SubfolderProgress& afterEach);

// Whether the row is the target folder itself (compared ignoring case); the
// target may not be included in its own backup.
bool IsTargetRow(const std::string& folder, const SubfolderRow& row, const std::string& target);

// Ticks every row that may be ticked, or unticks every row.
void TickAllRows(std::vector<SubfolderRow>& rows, bool tick);

// "No subfolders selected.", "One subfolder selected.", "All 25 subfolders
// selected." or "4 selected (of 6).", and with `withTotal` (and a selection)
// a second line "A total of 1.25 MB." ("A total of over ..." when a ticked
// row's size is a lower bound).
std::string SelectionSummaryText(const std::vector<SubfolderRow>& rows, bool withTotal);

// The names of the ticked rows in row order, each followed by CR LF.
std::string SelectedNamesText(const std::vector<SubfolderRow>& rows);

}  // namespace tarnwell
