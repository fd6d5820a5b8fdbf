#pragma once
// Copies a file so that its target name only ever shows the old file or the
// complete new one. The data goes into an unnamed O_TMPFILE file in the
// target's folder (or, where the file system has none, a named temporary with
// the prefix below), holes and all, gets the source's owner (when running as
// root), permission bits (plus owner write) and times to the nanosecond, and
// is then linked in under the target's name, or renamed over an existing
// target. A source that changes while it is read is copied again. A failure
// at any step leaves the target as it was and removes the temporary.

#include <string>

#include "platform/Descriptor.h"
#include "platform/FileStatus.h"

namespace tarnwell {

// Names of the program's own temporaries; leftovers of a killed run carry it.
inline constexpr const char* kTemporaryPrefix = ".tarnwell-tmp-";

// How often a copy reads a source that keeps changing before it gives up.
inline constexpr int kCopyAttempts = 3;
// The error of a copy whose source changed during each of its attempts.
inline constexpr int kSourceChanged = -1;

// The side of a copy that failed.
enum class CopySide {
    None,
    Source,  // the source file could not be read
    Target,  // the backup could not be written
};

// What a copy did. On success the flags say which of the source's metadata
// the target's file system refused: the copy is in place without it. The
// caller collects them to tell once per run what the target does not keep.
struct CopyOutcome {
    int error = 0;  // 0, an errno, or kSourceChanged
    CopySide side = CopySide::None;
    bool modeNotKept = false;   // permission bits refused (chmod)
    bool ownerNotKept = false;  // owner and group refused (chown, as root only)

    bool Failed() const { return error != 0; }
    static CopyOutcome Fault(CopySide side, int error) {
        CopyOutcome outcome;
        outcome.error = error;
        outcome.side = side;
        return outcome;
    }
};

// The reason of a failed copy in plain words: the system's text of the errno,
// or "changed while it was being copied".
std::string CopyFailureReason(int error);

// A file named relative to an open folder: `name` is looked up in `folder`
// (AT_FDCWD for a path), `path` names the same file in full for the test seam.
struct FileAt {
    int folder;
    const char* name;
    const std::string& path;
};

// What a copy does about a file that is already under the target's name.
enum class ExistingTarget {
    Refuse,   // the copy fails with EEXIST and the file stays
    Replace,  // the file is replaced by one rename
    // The caller found no file there: the copy is linked straight in under the
    // name. A file that turned up meanwhile is replaced as with Replace.
    NotExpected,
};

// Copies source to target; a symbolic link is copied as a link with the same
// text. replace = false refuses an existing target (EEXIST).
CopyOutcome CopyFileAtomically(const std::string& source, const std::string& target, bool replace);

// The finest step, in nanoseconds, of the times of a drive that keeps even
// seconds only.
inline constexpr long kTwoSeconds = 2000000000L;

// The same for a caller that has lstat'ed the source already (`info`: a
// regular file or a link) and holds both folders open; the target's folder
// may be an O_PATH descriptor. `timeResolution` is the target drive's finest
// time step in nanoseconds: on a drive of two-second steps the copy's time is
// chosen to round to the source's minute.
CopyOutcome CopyFileAtomically(const FileAt& source, const FileInfo& info, const FileAt& target,
                               ExistingTarget existing, long timeResolution = 1);

// A regular file's copy made ready in an unnamed temporary of the target's
// folder, with its data, bits, owner and times, but under no name yet: made on
// any thread, it is put in place on the thread that owns the target's name,
// or dropped by destroying it, which leaves nothing behind. The target's
// folder must stay open while it is made.
struct PreparedCopy {
    Descriptor file;  // the unnamed temporary; closed once put in place
    CopyOutcome outcome;
};

// Makes a copy of the regular file `source` ready for `target` (whose name is
// not looked at). Fails with EOPNOTSUPP where the target's file system has no
// unnamed temporaries.
PreparedCopy PrepareUnnamedCopy(const FileAt& source, const FileAt& target, long timeResolution);

// Links a prepared copy in under the target's name as CopyFileAtomically
// would (a failed preparation gives its failure).
CopyOutcome PutPreparedCopyInPlace(PreparedCopy& prepared, const FileAt& target,
                                   ExistingTarget existing);

// Deletes the temporaries that copies into this folder left behind when the
// process was killed; the number removed, or -1 when the folder cannot be read.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace tarnwell
