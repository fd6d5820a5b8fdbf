/*
 * Decides which source files a target file system cannot hold. UnstorableReason checks the
 * target's limits in a fixed order and gives the first that applies as text. CaseClashes groups
 * one folder's names by their lowercase form, so that on a case-blind target every member of a
 * group except one is refused with CaseClashReason. Until Build runs, or when no group has two
 * members, KeptNameFor returns empty for every name.
 */
#include "engine/TargetNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/FolderContents.h"
#include "util/StringUtil.h"
#include "util/Utf8.h"

namespace tarnwell {
namespace {

bool IsValidUtf8(std::string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        const utf8::Character character = utf8::DecodeAt(name, i);
        // Stops at the first sequence that does not decode; an empty name counts as valid.
        if (character.codePoint == utf8::kInvalid) return false;
        i += character.length;
    }
    return true;
}

std::string Drive(const TargetCapabilities& target) {
    return "the target drive (" + target.typeName + ")";
}

}  // namespace

std::string UnstorableReason(const TargetCapabilities& target, std::string_view name,
                             const FileInfo& source) {
    if (source.kind == FileKind::Symlink && !target.storesLinks)
        return Drive(target) + " cannot store symbolic links";
    const std::size_t bad = name.find_first_of(target.forbiddenCharacters);
    // An empty set of forbidden characters checks nothing; otherwise the first forbidden byte
    // found in the name is quoted in the reason.
    if (!target.forbiddenCharacters.empty() && bad != std::string_view::npos)
        return Drive(target) + " cannot store a name containing '" + std::string(1, name[bad]) +
               "'";
    if (!name.empty() && name.back() == '.' && !target.storesTrailingDot)
        return Drive(target) + " cannot store a name ending in a dot";
    if (!name.empty() && name.back() == ' ' && !target.storesTrailingSpace)
        return Drive(target) + " cannot store a name ending in a space";
    if (!target.storesNonUtf8Names && !IsValidUtf8(name))
        return Drive(target) + " cannot store a name that is not valid UTF-8";
    // Only regular files are held to the size limit, and only on targets flagged below4GiB.
    if (target.below4GiB && source.kind == FileKind::Regular && source.length > kFatFileLimit)
        return Drive(target) + " cannot store a file of 4 GiB or more";
    return "";
}

void CaseClashes::Build(const NameList& names, int targetFolder) {
    groups_.clear();
    clashing_.clear();
    built_ = true;
    bool anyClash = false;
    for (std::size_t i = 0; i < names.Size(); ++i) {
        const std::string_view name = names[i];
        Group& group = groups_[ToLowerCase(name)];
        // The first member sets kept, and a later one replaces it only when it is smaller in byte
        // order. So "README" beats "Readme" in whatever order the folder lists them.
        if (group.members++ == 0 || name < group.kept) group.kept = name;
        anyClash = anyClash || group.members > 1;
    }
    // With no clash the groups are dropped, so KeptNameFor answers empty at once and the target
    // folder is never read.
    if (!anyClash) {
        groups_.clear();
        return;
    }
    for (std::size_t i = 0; i < names.Size(); ++i) {
        if (groups_[ToLowerCase(names[i])].members > 1) clashing_.insert(names[i]);
    }
    if (targetFolder >= 0) PreferStoredNames(targetFolder);
}

void CaseClashes::PreferStoredNames(int targetFolder) {
    const int descriptor = openat(targetFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    DIR* folder = fdopendir(descriptor);
    if (!folder) {
        close(descriptor);
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        // Only names from the source's clashing groups count. A stored member replaces the
        // byte-order choice for its group, so the backup already on the target stays the one that
        // is kept.
        if (!clashing_.contains(entry->d_name)) continue;
        groups_[ToLowerCase(entry->d_name)].kept = entry->d_name;
    }
    closedir(folder);
}

std::string_view CaseClashes::KeptNameFor(std::string_view name) const {
    if (groups_.empty()) return {};
    const auto group = groups_.find(ToLowerCase(name));
    // A name with no group, a name alone in its group, and the kept name itself are all storable.
    if (group == groups_.end() || group->second.members < 2 || group->second.kept == name)
        return {};
    return group->second.kept;
}

std::string CaseClashReason(std::string_view keptName) {
    return "differs only in case from " + std::string(keptName) +
           ", which this target cannot tell apart";
}

}  // namespace tarnwell
