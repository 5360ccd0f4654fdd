// Language files from arbitrary bytes: Text.lng as the language store reads
// it (keys the launcher asks for) and Manual.txt as lines.
#include "platform/format/IniFile.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        zw::IniFile lang = zw::IniFile::FromText(bytes, "Text.lng");
        (void)lang.ReadString("TZwLauncherForm", "btnStart", "");
        (void)lang.ReadString("Main", "Language", "");
        (void)lang.SectionExists("TZwStatisticsForm");
        zw::LineReader manual(bytes, "Manual.txt");
        while (!manual.Eof()) manual.Next();
    } catch (const zw::ZwError&) {
    }
    return 0;
}
