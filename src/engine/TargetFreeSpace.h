#pragma once
// The target's free space as the backup walk needs it, without asking the
// file system for every file. The free-space guard is given an estimate (the
// file system's last answer less what was copied since) while the file to copy
// stays clear of it by a safe margin. Nearer than that, and whenever the last
// answer is older than a second, the file system is asked again, so a full or
// nearly full disk is judged on its own figure.

#include <chrono>
#include <cstdint>
#include <string>

namespace tarnwell {

class DiskSpaceQuery;

class TargetFreeSpace {
  public:
    using Time = std::chrono::steady_clock::time_point;

    explicit TargetFreeSpace(DiskSpaceQuery& disk) : disk_(disk) {}

    // A new run onto this target folder: nothing is known yet.
    void Start(const std::string& targetFolder);
    // The free bytes to judge a file of `length` bytes by; false when the file
    // system cannot say.
    bool FreeBytesFor(std::int64_t length, Time now, double& freeBytes);
    // Whether FreeBytesFor will ask the file system for a file of `length` bytes.
    bool NeedsAsking(std::int64_t length, Time now) const;
    // Whether `bytes` more on the target still leave it clear of the margin,
    // by the last estimate.
    bool Roomy(double bytes) const { return known_ && estimate_ - Margin(estimate_) > bytes; }
    // A copy of `length` bytes went to the target.
    void Copied(std::int64_t length);
    // Asks the file system now; false when it cannot say.
    bool Ask(Time now, double& freeBytes);
    // Whether copies went to the target since the file system last answered.
    bool CopiedSinceAnswer() const { return copiedSinceAnswer_; }

    // Nearer to the estimate than this, a file is judged on a fresh answer.
    static double Margin(double estimate);
    // Answers older than this are asked again.
    static constexpr std::chrono::seconds kMaxAge{1};

  private:
    DiskSpaceQuery& disk_;
    std::string targetFolder_;
    bool known_ = false;
    double estimate_ = 0;
    Time answeredAt_{};
    bool copiedSinceAnswer_ = false;
};

}  // namespace tarnwell
