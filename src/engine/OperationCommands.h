#pragma once
// What the main window's tree-operation buttons do, without the window: the
// checks before an operation starts and the hand-over to RunOperation.

#include <cstdint>

#include "engine/RunRecord.h"

namespace tarnwell {

struct Setup;
class Interaction;
class OperationRunner;

// "Back up all files in setup": when the target folder holds a file or a
// subfolder, asks under "Confirmation" whether to back up ALL files; true to
// go on (also when the target is empty).
bool PrepareBackupAll(const Setup& setup, Interaction& interaction);

// The buttons "Back up all files in setup", "Back up new and modified",
// "Check backup state" and "List included subfolders" (kind ListFolders):
// a missing folder is reported under the button's caption; the check is
// refused (program text 32) while the target is known to be empty; then the
// kind is set and RunOperation run as started by a person. Returns
// RunOperation's result, or kRunDone when the command stopped before it.
std::int16_t StartOperation(OperationRunner& runner, Setup& setup, Interaction& interaction,
                            OperationKind kind, bool targetShownEmpty = false);

}  // namespace tarnwell
