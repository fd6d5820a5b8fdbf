#pragma once
// The readers of outside files that fuzzing feeds: each takes one input as
// the whole file, reads it as the program would, and checks what must hold
// for every input (beyond not crashing). False when a check failed.
//
// The same functions serve the libFuzzer programs (LibFuzzerEntry.cpp, built
// by scripts/fuzz.sh with clang) and the replay of the kept corpus as
// ordinary tests.

#include <cstddef>
#include <cstdint>

namespace tarnwell::fuzz {

// A setup file loaded in each of its forms; a file that loads is saved and
// loaded again to the same setup.
bool FuzzSetupFile(const std::uint8_t* data, std::size_t size);
// The next-run file, loaded as at start-up.
bool FuzzNextRunFile(const std::uint8_t* data, std::size_t size);
// The program-text catalogue.
bool FuzzTextCatalogue(const std::uint8_t* data, std::size_t size);
// A settings-store key file, read and then written through.
bool FuzzSettingsStore(const std::uint8_t* data, std::size_t size);

}  // namespace tarnwell::fuzz
