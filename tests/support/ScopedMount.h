#pragma once
// A file system mounted for one test and unmounted when the object goes away:
// a size-limited tmpfs (a small disk that fills up) or a bind mount (one
// folder seen at a second place). Mounting needs privileges a test run may
// lack; Why() then says why, for the test's skip message.

#include <string>

namespace tarnwell::test {

class ScopedMount {
  public:
    // A tmpfs of `bytes` at the existing folder `at`.
    static ScopedMount Tmpfs(const std::string& at, unsigned long bytes);
    // The folder `from` bind-mounted at the existing folder `at`.
    static ScopedMount Bind(const std::string& from, const std::string& at);
    ~ScopedMount();
    ScopedMount(ScopedMount&& other) noexcept;
    ScopedMount(const ScopedMount&) = delete;
    ScopedMount& operator=(const ScopedMount&) = delete;
    ScopedMount& operator=(ScopedMount&&) = delete;

    bool Mounted() const { return why_.empty(); }
    // Why the mount failed ("" when mounted).
    const std::string& Why() const { return why_; }

  private:
    ScopedMount(std::string at, std::string why) : at_(std::move(at)), why_(std::move(why)) {}
    std::string at_;
    std::string why_;
};

}  // namespace tarnwell::test
