/*
 * Turns subfolder counts into the short texts of the setup window, and decides when to offer
 * including every subfolder of the selected ones.
 */
#include "folders/SubfolderSummary.h"

#include "folders/FolderQueries.h"
#include "setup/Captions.h"

namespace tarnwell {

std::string SubfolderSummaryText(std::int32_t subfolderCount, int errorNumber,
                                 std::size_t includedCount) {
    // A negative count is a failed read, named from its error number; anything other than access
    // denied or not found is just "Error".
    if (subfolderCount < 0) {
        if (errorNumber == kErrorAccessDenied) return "Permission denied";
        if (errorNumber == kErrorPathNotFound) return "Path not found";
        return "Error";
    }
    if (subfolderCount == 0) return "There are no subfolders";
    if (subfolderCount == 1) return "There is one subfolder";
    std::string text = "There are " + std::to_string(subfolderCount) + " subfolders";
    if (includedCount == 0) return text + ", none selected";
    return text + ", " + std::to_string(includedCount) + " selected";
}

bool OfferIncludeAllSubfolders(const std::string& sourceFolder,
                               const std::vector<std::string>& included) {
    std::string error;
    int errorNumber = 0;
    // With one name, a failed count (-1) also offers the choice; with several, only a count above
    // 0 does. The name is appended straight to sourceFolder, which must end in a separator.
    if (included.size() == 1)
        return CountSubfolders(sourceFolder + included.front(), error, errorNumber) != 0;
    for (const std::string& name : included)
        if (CountSubfolders(sourceFolder + name, error, errorNumber) > 0) return true;
    return false;
}

std::string IncludeAllSubfoldersCaption(std::size_t includedCount) {
    if (includedCount == 1) return std::string(captions::chkIncludeSubfoldersOfOne);
    return std::string(captions::chkIncludeSubfoldersOfThese) + " " +
           std::to_string(includedCount) + std::string(captions::chkIncludeSubfoldersTail);
}

}  // namespace tarnwell
