/*
 * Holds the installed pump in a function-local static; PumpEvents calls it only while it is
 * non-empty.
 */
#include "platform/EventPump.h"

#include <utility>

namespace tarnwell {
namespace {

std::function<void()>& InstalledPump() {
    static std::function<void()> pump;
    return pump;
}

}  // namespace

void PumpEvents() {
    if (auto& pump = InstalledPump()) pump();
}

void SetEventPump(std::function<void()> pump) { InstalledPump() = std::move(pump); }

}  // namespace tarnwell
