// The texture-set reader on arbitrary bytes: an error is fine; a record that
// passes names a board holder 1..4 and an extra part 1 or 2.
#include "bus/TextureSetFile.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zw::LineReader r(std::string_view(reinterpret_cast<const char*>(data), size), "desc.ts1");
    while (!r.Eof()) {
        r.Next();
        try {
            zw::Ts1Line l = zw::ParseTs1Line(r);
            if (!l.refused.empty()) continue;
            if (l.key == zw::Ts1Key::Board && (l.n < 1 || l.n > 4)) std::abort();
            if ((l.key == zw::Ts1Key::Extra || l.key == zw::Ts1Key::Interior) && l.part != 1 && l.part != 2)
                std::abort();
        } catch (const zw::ZwError&) {
        }
    }
    return 0;
}
