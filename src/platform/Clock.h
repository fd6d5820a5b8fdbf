#pragma once
// The wall clock and the blocking sleep, injected so that waits of seconds run
// in no time under test.

#include <chrono>
#include <ctime>

namespace tarnwell {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t Now() const = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The real clock: time(2) and nanosleep(2).
Clock& SystemClock();

}  // namespace tarnwell
