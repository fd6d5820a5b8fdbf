/*
 * Saves the current DisableOutputToFile before the copy overwrites it, then puts it back.
 */
#include "setup/SetupSnapshot.h"

namespace tarnwell {

void RestoreSetupSnapshot(Setup& setup, const Setup& snapshot) {
    const CheckValue disableOutputToFile = setup.DisableOutputToFile;
    setup = snapshot;
    setup.DisableOutputToFile = disableOutputToFile;
}

}  // namespace tarnwell
