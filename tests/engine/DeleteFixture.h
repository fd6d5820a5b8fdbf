#pragma once
// The engine fixture set up for deleting the target's files: files written
// into the target, and the deletion run with or without a person answering.

#include <string>

#include "EngineFixture.h"

namespace tarnwell::test {

class DeleteTest : public EngineTest {
  public:
    // A file of the target (relative to it).
    std::string Target(const std::string& relative, const std::string& contents = "x") {
        return tree.WriteFile("tgt/" + relative, contents);
    }
    // Whether anything (a file, folder or link) stands at the target-relative path.
    bool Stands(const std::string& relative) const { return BackedUp(relative); }

    // Unattended: nothing is asked; the wipe answer is `wipe`.
    std::int16_t DeleteUnattended(bool wipe = false) {
        runner.kind = OperationKind::DeleteTargetFiles;
        runner.overwriteBeforeDelete = wipe;
        return runner.RunDeleteOperation(true, message);
    }
    // As from the button: the questions take the queued answers.
    std::int16_t DeleteAsked() {
        runner.kind = OperationKind::DeleteTargetFiles;
        return runner.RunDeleteOperation(false, message);
    }
};

}  // namespace tarnwell::test
