#pragma once
// The copy of the setup that "Restore setup" returns to. It is a plain copy
// of the setup, taken when the setup of the last run is loaded; restoring it
// puts back every field but DisableOutputToFile, which stays as the user left
// it (it follows the report file, not a remembered setup).

#include "setup/Setup.h"

namespace tarnwell {

void RestoreSetupSnapshot(Setup& setup, const Setup& snapshot);

}  // namespace tarnwell
