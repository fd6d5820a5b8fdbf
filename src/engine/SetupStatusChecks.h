#pragma once
// The status of several setup files, worked out one after another in a
// thread of its own so that a window never waits for it. Each status is
// handed over as soon as it is known; the checks read only, and they can be
// stopped at any time.

#include <atomic>
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/SetupStatus.h"
#include "platform/SettingsStore.h"

namespace tarnwell {

class SetupStatusChecks {
  public:
    // Called in the checking thread with the index of the setup file in the
    // list given to Start.
    using Delivery = std::function<void(std::size_t index, const SetupStatus& status)>;

    SetupStatusChecks() = default;
    ~SetupStatusChecks() { Stop(); }
    SetupStatusChecks(const SetupStatusChecks&) = delete;
    SetupStatusChecks& operator=(const SetupStatusChecks&) = delete;

    // Starts checking `setupFiles` in their order (earlier checks are stopped
    // first). `now` is the time the checks count as the present (for "files
    // modified within N days"); `store` holds the last good backups.
    void Start(std::vector<std::string> setupFiles, std::time_t now, SettingsStore store,
               Delivery deliver);
    // Stops the check in hand at its next file or folder and waits for the
    // thread: nothing is delivered once it returns. Harmless when none runs.
    void Stop();
    // Whether checks were started and not stopped (they may have ended).
    bool Running() const { return thread_.joinable(); }

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tarnwell
