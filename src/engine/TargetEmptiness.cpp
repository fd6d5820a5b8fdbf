/*
 * Describes the target for the main window. Whether the target is a mount point decides the word
 * "disk" or "folder", and both the label and the not-empty message reuse that word, so
 * TargetNotEmptyMessage expects a value filled by ShowTargetEmptiness.
 */
#include "engine/TargetEmptiness.h"

#include "folders/FolderQueries.h"
#include "util/DiskSpace.h"

namespace tarnwell {

TargetEmptiness ShowTargetEmptiness(const std::string& targetFolder) {
    TargetEmptiness target;
    // With no target, isEmpty stays false and word and label stay empty.
    if (targetFolder.empty()) {
        return target;
    }
    target.word = IsMountPoint(targetFolder) ? "disk" : "folder";
    target.isEmpty = FolderIsEmpty(targetFolder);
    target.label = "The target " + target.word + (target.isEmpty ? " is empty." : " is not empty.");
    return target;
}

Message TargetNotEmptyMessage(const TargetEmptiness& target,
                              const std::string& deleteButtonCaption) {
    Message message;
    message.title = "Target " + target.word + " is not empty";
    message.text = "To empty the target " + target.word + " click on the '" + deleteButtonCaption +
                   "' button.";
    message.icon = MessageIcon::None;
    message.buttons = MessageButtons::Ok;
    return message;
}

}  // namespace tarnwell
