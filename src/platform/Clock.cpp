/*
 * Backs SystemClock with one shared instance: Now reads time(), and Sleep blocks only the calling
 * thread for the duration given.
 */
#include "platform/Clock.h"

#include <thread>

namespace tarnwell {
namespace {

class RealClock final : public Clock {
public:
    std::time_t Now() const override { return std::time(nullptr); }
    void Sleep(std::chrono::milliseconds duration) override {
        std::this_thread::sleep_for(duration);
    }
};

}  // namespace

Clock& SystemClock() {
    static RealClock clock;
    return clock;
}

}  // namespace tarnwell
