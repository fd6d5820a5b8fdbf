#pragma once
// Copying a file over its backup, and explaining why a copy failed.

#include <string>

namespace tarnwell {

struct CopyOutcome;

// Copies contents, permission bits (plus owner write) and times to the
// nanosecond; a link is copied as a link. The backup's name shows the old
// backup until the new copy is complete; a failed copy leaves the old backup
// and no temporary. Like the platform it stands in for, it refuses to replace
// a read-only backup: the caller clears that first. False with the system's
// description of the failure in errorText.
bool CopyFileOver(const std::string& sourcePath, const std::string& targetPath,
                  std::string& errorText, bool overwrite);

// The program text that explains why the file (the source of a failed copy)
// could not be copied: busy or locked (346), access refused (347), or some
// other reason (172).
std::string CopyErrorText(const std::string& path);

// The side at fault and the system's reason of a failed copy, in a sentence:
// "The backup could not be written: No space left on device." or "The source
// file could not be read: Input/output error."
std::string CopyFailureSentence(const CopyOutcome& outcome);

}  // namespace tarnwell
