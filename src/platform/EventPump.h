#pragma once
// "Let pending window events run": long loops call PumpEvents() once per entry
// or file. Headless it does nothing; the desktop program installs a pump that
// processes window events (and decides itself how often that is worth it).

#include <functional>

namespace tarnwell {

void PumpEvents();
// Installs the pump; an empty function restores the no-op.
void SetEventPump(std::function<void()> pump);

}  // namespace tarnwell
