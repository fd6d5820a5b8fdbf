/*
 * Puts the setup back to its defaults and turns the percentage choice into a value.
 */
#include "setup/Setup.h"

#include <utility>

namespace tarnwell {

void ResetSetup(Setup& setup) {
    Setup defaults;
    // The two report-file fields move into the fresh defaults before the whole setup is replaced.
    defaults.DisableOutputToFile = setup.DisableOutputToFile;
    defaults.ReportFile = std::move(setup.ReportFile);
    setup = std::move(defaults);
}

std::int16_t SizePercent(const Setup& setup) {
    if (setup.PercentIndex < 0) return 0;
    // For example, the default PercentIndex of 4 gives (4 + 1) * 10 = 50.
    return static_cast<std::int16_t>((setup.PercentIndex + 1) * 10);
}

}  // namespace tarnwell
