#pragma once
// The main window's words about the source folder's subfolders: how many
// there are and how many are included, and the include-all check box.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell {

// "There are no subfolders", "There is one subfolder", "There are 5
// subfolders, none selected", "There are 5 subfolders, 2 selected"; for a
// count of -1 the failure: "Permission denied" (error 70), "Path not found"
// (76) or "Error".
std::string SubfolderSummaryText(std::int32_t subfolderCount, int errorNumber,
                                 std::size_t includedCount);

// Whether the include-all check box is offered: one included subfolder that
// has subfolders or cannot be read; of several, at least one with subfolders.
bool OfferIncludeAllSubfolders(const std::string& sourceFolder,
                               const std::vector<std::string>& included);

// "Include all subfolders of this subfolder", or "Include all subfolders of
// these 3 subfolders".
std::string IncludeAllSubfoldersCaption(std::size_t includedCount);

}  // namespace tarnwell
