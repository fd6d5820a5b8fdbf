#pragma once
// Asking the operating system to power the computer off, and taking the request
// back. The desktop program does it after an unattended run that asked for it;
// tests put a fake in its place and never run the real command.

#include <string>
#include <vector>

namespace tarnwell {

class ShutdownRequester {
  public:
    virtual ~ShutdownRequester() = default;
    // Requests a power-off in kShutdownDelayMinutes minutes; `withCancelOffer`
    // adds the comment that tells the users a cancellation is possible. False
    // when the request could not be made at all.
    virtual bool RequestShutdown(bool withCancelOffer) = 0;
    // Takes a pending power-off request back. False when that could not be asked.
    virtual bool AbortShutdown() = 0;
};

// The delay of a requested power-off.
inline constexpr int kShutdownDelayMinutes = 1;

// The arguments (program name first) of the two requests.
std::vector<std::string> ShutdownArguments(const std::string& program, bool withCancelOffer);
std::vector<std::string> AbortShutdownArguments(const std::string& program);

// Runs `program` (looked up on PATH, "shutdown" by default) directly, without
// a shell, and waits for it to return. Its exit status is not examined: only a
// program that cannot be started counts as a failure.
class SystemShutdownRequester : public ShutdownRequester {
  public:
    explicit SystemShutdownRequester(std::string program = "shutdown");
    bool RequestShutdown(bool withCancelOffer) override;
    bool AbortShutdown() override;

  private:
    std::string program_;
};

}  // namespace tarnwell
