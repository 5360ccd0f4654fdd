// --script input files from arbitrary bytes: a bad line is a conversion
// error naming the file and line; good events format back to script lines.
#include "platform/window/InputScript.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto events = zw::ParseInputScript(bytes, "fuzz.zws");
        char line[160];
        for (const auto& e : events) zw::FormatScriptLine(line, sizeof line, e.time, e.event);
    } catch (const zw::ZwError&) {
    }
    return 0;
}
