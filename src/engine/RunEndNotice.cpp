/*
 * Builds the two texts of the desktop notice shown when an unattended run ends. A run whose walk
 * never started gets a fixed "not done" summary and no counts. Otherwise the summary names how the
 * run ended, and the body lists the files copied, the errors (only when there were any), the bytes
 * copied and the report file when one is named.
 */
#include "engine/RunEndNotice.h"

#include "report/NumberFormat.h"
#include "report/SizeFormat.h"

namespace tarnwell {

RunEndNotice UnattendedRunNotice(const std::string& operation, const RunRecord& record, bool walked,
                                 const std::string& reportFile) {
    RunEndNotice notice;
    if (!walked) {
        notice.summary = operation + ": not done";
        notice.body = "The backup did not start; the program's window says why.";
        return notice;
    }
    const bool failed = record.ErrorCount > 0;
    // Cancellation outranks errors: a cancelled run with 3 errors gets ": cancelled", and the
    // error count still appears in the body.
    notice.summary = operation + (record.Cancelled ? ": cancelled"
                                  : failed         ? ": done with errors"
                                                   : ": done");
    notice.body = "Number of files copied: " + FormatNumber(record.FilesCopied, 0);
    if (failed) {
        notice.body += "\nNumber of errors when attempting to copy a file: " +
                       FormatNumber(record.ErrorCount, 0);
    }
    notice.body += "\nSum of sizes of files copied: " + FormatBytesAndMB(record.BytesCopied, false);
    if (!reportFile.empty()) notice.body += "\nReport file: " + reportFile;
    return notice;
}

}  // namespace tarnwell
