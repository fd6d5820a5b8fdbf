#pragma once
// The title of the current operation, used for its messages and its report.

#include <string>

#include "engine/RunRecord.h"

namespace tarnwell {

struct Setup;

// The caption of the command that starts `kind` (program text 87 for kind 11,
// "" for a kind no command starts). A backup of new and modified files adds
// " (<modified-since entry>)"; the listing adds " (no output to file)" while a
// report file is named and output to it is not disabled, since a listing is
// never written to the report file.
std::string GetOperationTitle(OperationKind kind, const Setup& setup);

}  // namespace tarnwell
