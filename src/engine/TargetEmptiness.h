#pragma once
// Whether the target disk or folder is empty, in the words the main window
// shows, and the message of the "Empty..." button when it is not.

#include <string>

#include "platform/Interaction.h"

namespace tarnwell {

struct TargetEmptiness {
    bool isEmpty = false;
    // "disk" when the target is a mount point, otherwise "folder".
    std::string word;
    // The text of the label beside the target; "" when no target is named.
    std::string label;
};

// For an empty target box everything is empty (the label is cleared).
TargetEmptiness ShowTargetEmptiness(const std::string& targetFolder);

// The notice of the "Empty..." button for a target that is not empty; it
// points to the delete button by its caption.
Message TargetNotEmptyMessage(const TargetEmptiness& target,
                              const std::string& deleteButtonCaption);

}  // namespace tarnwell
