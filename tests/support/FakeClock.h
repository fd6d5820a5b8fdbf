#pragma once
// A clock that stands still until told otherwise; Sleep only records and
// advances it.

#include <vector>

#include "platform/Clock.h"

namespace tarnwell::test {

class FakeClock : public Clock {
public:
    explicit FakeClock(std::time_t now = 0) : now_(now) {}
    std::time_t Now() const override { return now_; }
    void Sleep(std::chrono::milliseconds duration) override {
        sleeps.push_back(duration);
        sleptMs_ += duration.count();
        now_ += sleptMs_ / 1000;
        sleptMs_ %= 1000;
    }
    void Set(std::time_t now) { now_ = now; }

    std::vector<std::chrono::milliseconds> sleeps;

private:
    std::time_t now_;
    long long sleptMs_ = 0;
};

}  // namespace tarnwell::test
