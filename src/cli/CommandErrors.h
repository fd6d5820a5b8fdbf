#pragma once
// The exit statuses of tarnwell-cli beyond 0 (done) and 1 (done with errors),
// and the one way a command reports bad input.

#include <cstdio>
#include <string>

namespace tarnwell::cli {

inline constexpr int kExitUsage = 2;  // bad usage or input; nothing was written
inline constexpr int kExitStale = 3;  // status: a last good backup older than --max-age

// Prints "tarnwell-cli: <message>" and a pointer to --help on `err`; kExitUsage.
inline int UsageFailure(std::FILE* err, const std::string& message) {
    std::fprintf(err, "tarnwell-cli: %s\nTry 'tarnwell-cli --help' for the usage.\n",
                 message.c_str());
    return kExitUsage;
}

}  // namespace tarnwell::cli
