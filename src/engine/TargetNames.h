#pragma once
// Which source files a target file system cannot hold under their own name
// and kind: characters it refuses, a trailing dot or space it drops, names
// that are not UTF-8, links, files of 4 GiB on FAT, and names of one folder
// that a case-blind target cannot tell apart. Such a file is not copied: two
// source files must never end up as one backup.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/FileStatus.h"
#include "platform/TargetCapabilities.h"

namespace tarnwell {

class NameList;

// Why the target cannot store this source file, in plain words ("the target
// drive (exFAT) cannot store a name containing ':'"), or "" when it can.
std::string UnstorableReason(const TargetCapabilities& target, std::string_view name,
                             const FileInfo& source);

// The names of one source folder that a case-blind target would take for one
// name. Of each such group one name is backed up: the one whose backup the
// target folder already holds under exactly that name, else the first in
// byte order (the same one in every run, whatever order the folder lists
// them in). The others are not, so that none replaces its backup.
class CaseClashes {
  public:
    // `targetFolder`: the open target folder, or -1 when it is not there yet.
    void Build(const NameList& names, int targetFolder);
    // The name of the group that is backed up, when `name` is another member
    // of its group; "" otherwise.
    std::string_view KeptNameFor(std::string_view name) const;
    bool Built() const { return built_; }

  private:
    struct Group {
        std::string kept;
        int members = 0;
    };
    // Settles groups by the names the target folder holds, when it can be read.
    void PreferStoredNames(int targetFolder);
    // Case-folded name to its group.
    std::unordered_map<std::string, Group> groups_;
    // Every name that belongs to a group of two or more.
    std::unordered_set<std::string> clashing_;
    bool built_ = false;
};

// The reason for a name that clashes with `keptName`.
std::string CaseClashReason(std::string_view keptName);

}  // namespace tarnwell
