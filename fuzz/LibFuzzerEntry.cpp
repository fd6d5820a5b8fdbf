// The libFuzzer entry of one target; TARNWELL_FUZZ_TARGET names its function
// in FuzzTargets.h. A broken check aborts, which libFuzzer reports as a crash.

#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!tarnwell::fuzz::TARNWELL_FUZZ_TARGET(data, size)) std::abort();
    return 0;
}
