/*
 * Keeps an estimate of the target's free space between file system queries. Ask stores the answer,
 * Copied subtracts each copy rounded up to whole blocks, and FreeBytesFor reuses the estimate only
 * while it is younger than kMaxAge and the file stays clear of the margin.
 */
#include "engine/TargetFreeSpace.h"

#include <algorithm>

#include "util/DiskSpace.h"

namespace tarnwell {
namespace {

// The margin is a tenth of the estimate but at least 64 MiB: 10 GiB free gives 1 GiB, and 200 MiB
// free gives 64 MiB.
constexpr double kMinimumMargin = 64.0 * 1024 * 1024;
// A copy takes whole blocks; what it adds to folders and inodes is in the margin.
constexpr std::int64_t kBlockBytes = 4096;

}  // namespace

double TargetFreeSpace::Margin(double estimate) {
    return std::max(kMinimumMargin, estimate / 10);
}

void TargetFreeSpace::Start(const std::string& targetFolder) {
    targetFolder_ = targetFolder;
    known_ = false;
    copiedSinceAnswer_ = false;
}

bool TargetFreeSpace::Ask(Time now, double& freeBytes) {
    double totalBytes = 0;
    copiedSinceAnswer_ = false;
    // A failed query marks the estimate unknown, which makes Roomy false, so the next FreeBytesFor
    // asks again; Start has the same effect.
    known_ = disk_.GetDiskFreeSpace(targetFolder_, estimate_, totalBytes) == 0;
    answeredAt_ = now;
    freeBytes = estimate_;
    return known_;
}

bool TargetFreeSpace::NeedsAsking(std::int64_t length, Time now) const {
    return !(now - answeredAt_ < kMaxAge && Roomy(static_cast<double>(length)));
}

bool TargetFreeSpace::FreeBytesFor(std::int64_t length, Time now, double& freeBytes) {
    if (NeedsAsking(length, now)) return Ask(now, freeBytes);
    freeBytes = estimate_;
    return true;
}

void TargetFreeSpace::Copied(std::int64_t length) {
    copiedSinceAnswer_ = true;
    if (!known_) return;
    // A 5000-byte copy counts as 2 blocks, or 8192 bytes; a negative length counts as none.
    const std::int64_t blocks = (std::max<std::int64_t>(length, 0) + kBlockBytes - 1) / kBlockBytes;
    estimate_ -= static_cast<double>(blocks * kBlockBytes);
}

}  // namespace tarnwell
