// joyst.bu from arbitrary bytes: a bad line is a conversion error, never a
// write outside the key table.
#include "game/ControlsFile.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    try {
        zw::TControls controls;
        zw::ReadControls("joyst.bu", bytes, controls, nullptr);
    } catch (const zw::ZwError&) {
    }
    return 0;
}
