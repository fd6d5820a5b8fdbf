#pragma once
// The desktop notice at the end of an unattended run: one line that says how
// the run ended and a few lines of its summary, for a person who was not
// watching.

#include <string>

#include "engine/RunRecord.h"

namespace tarnwell {

struct RunEndNotice {
    std::string summary;  // "Back up new and modified: done"
    std::string body;     // the counts, or why nothing was done
};

// `operation` names what ran; `walked`: the walk ran (otherwise a check
// stopped it before anything was done); `reportFile` is named when the run
// wrote one.
RunEndNotice UnattendedRunNotice(const std::string& operation, const RunRecord& record, bool walked,
                                 const std::string& reportFile);

}  // namespace tarnwell
