#pragma once
// Sets or unsets an environment variable for the life of the object and puts
// the previous state back, so a test can point XDG_CONFIG_HOME or HOME at a
// temporary folder without touching the real user's files.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace tarnwell::test {

class ScopedEnvironment {
  public:
    // A null value unsets the variable.
    ScopedEnvironment(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
        value ? setenv(name_.c_str(), value, 1) : unsetenv(name_.c_str());
    }
    ScopedEnvironment(std::string name, const std::string& value)
        : ScopedEnvironment(std::move(name), value.c_str()) {}
    ~ScopedEnvironment() {
        previous_ ? setenv(name_.c_str(), previous_->c_str(), 1) : unsetenv(name_.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace tarnwell::test
