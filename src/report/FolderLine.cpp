/*
 * Builds the per-folder count line of the report from a count part and a folder path shortened by
 * placeholder substitution, then writes it or stores it as the report's pending line. It also
 * builds the free-space caption from program text, a mount point and the free space, and sets it
 * on the view's label.
 */
#include "report/FolderLine.h"

#include "report/Report.h"
#include "report/ReportView.h"
#include "report/SizeFormat.h"
#include "setup/ProgramText.h"
#include "util/DiskSpace.h"
#include "util/StringUtil.h"

namespace tarnwell {
namespace {

constexpr int kCountWidth = 5;
// Paths up to this many characters are short enough to show in full
// (the length of "{source folder}" plus 5).
constexpr int kShortPathLength = 20;
constexpr int kFreeSpaceTextId = 168;

// Copies the text between matches and puts `to` in place of each match, resuming the search after
// the match so replaced text is never searched again: ("a/b/a/", "a/", "X") gives "Xb/X".
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string::npos;
         found = text.find(from, start)) {
        result.append(text, start, found - start);
        result += to;
        start = found + from.size();
    }
    result.append(text, start);
    return result;
}

}  // namespace

std::string FolderCountPart(std::int32_t numFiles) {
    if (numFiles == -1) return "    ? files  in ";
    if (numFiles == 1) return "    1 file  in ";
    // Counts of five digits or fewer are padded on the left, and longer ones keep only their last
    // five: 42 gives "   42 files in ", 1234567 gives "34567 files in ".
    std::string count = std::to_string(numFiles);
    if (count.size() < kCountWidth)
        count.insert(0, kCountWidth - count.size(), ' ');
    else
        count.erase(0, count.size() - kCountWidth);
    return count + " files in ";
}

std::string AbbreviatedFolder(const FolderLineContext& context, bool isBackupOperation,
                              const std::string& folder) {
    if (isBackupOperation) {
        if (CharacterCount(context.sourceFolder) > kShortPathLength && context.sourceHasSubfolders)
            return ReplaceAll(folder, context.sourceFolder, "{source folder}");
        return folder;
    }
    // The holds-file callback is asked last, and only when it is set and the target path is longer
    // than 20 characters, because && stops at the first false test.
    if (CharacterCount(context.targetFolder) > kShortPathLength && context.targetFolderHoldsFile &&
        context.targetFolderHoldsFile())
        return ReplaceAll(folder, context.targetFolder, "{target folder}");
    return folder;
}

void DisplayNumFilesInFolder(Report& report, const FolderLineContext& context,
                             bool isBackupOperation, const std::string& folder,
                             std::int32_t numFiles, bool crlf, bool displayZeroFiles,
                             bool immediateOutput) {
    // Without immediate output the line overwrites any pending line not yet written.
    if (numFiles == 0 && !displayZeroFiles) return;
    std::string line =
        FolderCountPart(numFiles) + AbbreviatedFolder(context, isBackupOperation, folder);
    if (immediateOutput)
        report.Output(line, crlf);
    else
        report.pendingFolderLine = std::move(line);
}

std::string FreeSpaceCaption(const std::string& path, DiskSpaceQuery& disk) {
    return GetText(kFreeSpaceTextId) + " " + MountPointOf(path) + " " + FreeSpaceText(path, disk);
}

void DisplayFreeSpace(ReportView& view, const std::string& path, DiskSpaceQuery& disk) {
    view.SetLabel(ProgressLabel::FreeSpace, FreeSpaceCaption(path, disk));
}

}  // namespace tarnwell
