#pragma once
// The second mode of "List included subfolders": the names and sizes of the
// files directly in the source folder, sorted, in the report window. Nothing
// is written to the report file.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwell {

class Report;
class ReportControls;
struct RunRecord;

// Result of ListFilesWithSizes for a folder that does not exist or cannot be read.
inline constexpr std::int32_t kListFolderUnreadable = -1;
// Result when the pattern is "*.*" and the folder holds more files than
// `entries` has slots; nothing is filled then.
inline constexpr std::int32_t kListTooManyFiles = -2;

// Fills the slots of `entries` (sized by the caller) with the names of the
// folder's files that match `pattern`, in the order the file system gives,
// lower-cased unless keepCase, each followed by " (<bytes>)" when withSize.
// Adds their sizes to totalSize. Returns the number of slots filled.
std::int32_t ListFilesWithSizes(const std::string& folder, std::vector<std::string>& entries,
                                double& totalSize, const std::string& pattern, bool keepCase,
                                bool withSize);

// Lists the files of the source folder (fileCount of them, counted by the
// caller) with their sizes and ends with the summed size. The report window's
// buttons go through `controls`, which shares record.Cancelled: cleared when
// the listing starts, it stops the listing after the current name once set.
// `excludeFilesInSourceFolder` adds the notice that a backup leaves these files out.
void ListSourceFolderFiles(Report& report, ReportControls& controls, RunRecord& record,
                           const std::string& sourceFolder, std::int32_t fileCount,
                           bool excludeFilesInSourceFolder);

}  // namespace tarnwell
