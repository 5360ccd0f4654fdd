// A fuzz target that fails on purpose, for the driver's own tests: inputs
// beginning "BOOM" abort, inputs beginning "HANG" never return.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 4 && std::memcmp(data, "BOOM", 4) == 0) std::abort();
    if (size >= 4 && std::memcmp(data, "HANG", 4) == 0)
        for (;;)
            ::pause();
    return 0;
}
