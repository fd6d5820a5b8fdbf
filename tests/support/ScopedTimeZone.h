#pragma once
// Sets TZ for the lifetime of the object and puts the previous value back,
// so a test can run in a zone of its choice (a POSIX TZ text such as "EST5"
// or "IST-5:30" needs no zone database).

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tarnwell::test {

class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const std::string& zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace tarnwell::test
