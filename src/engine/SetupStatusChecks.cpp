#include "engine/SetupStatusChecks.h"

#include <utility>

#include "engine/QuietOperationHost.h"
#include "platform/Clock.h"

namespace tarnwell {
namespace {

// The present as the checks were started: every check of a run counts the
// same day, and nothing is shared with the clock of the window's thread.
class StartTimeClock final : public Clock {
  public:
    explicit StartTimeClock(std::time_t now) : now_(now) {}
    std::time_t Now() const override { return now_; }
    void Sleep(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }

  private:
    std::time_t now_;
};

}  // namespace

void SetupStatusChecks::Start(std::vector<std::string> setupFiles, std::time_t now,
                              SettingsStore store, Delivery deliver) {
    Stop();
    stop_ = false;
    thread_ = std::thread([this, files = std::move(setupFiles), now, store = std::move(store),
                           deliver = std::move(deliver)]() mutable {
        QuietOperationHost host;
        StartTimeClock clock(now);
        for (std::size_t index = 0; index < files.size() && !stop_; ++index) {
            const SetupStatus status = CheckSetupStatus(files[index], host, clock, store, &stop_);
            if (stop_) return;
            deliver(index, status);
        }
    });
}

void SetupStatusChecks::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace tarnwell
