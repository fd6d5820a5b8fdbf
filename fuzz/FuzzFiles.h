#pragma once
// A private temporary folder for one fuzzing process, and writing an input
// into a file there.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarnwell::fuzz {

// The process's temporary folder (made on first use, ending in "/").
const std::string& FuzzFolder();
// Writes the bytes to `path`, replacing the file; false when it cannot.
bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace tarnwell::fuzz
