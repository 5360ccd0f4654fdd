/*
 * FixRecordedRun fills in a missing seed and clock so a recorded run can be repeated. The recorder
 * writes a header of comment lines with the seed, clock, frame time and a replay command, then one
 * script line per event.
 */
#include "app/InputRecorder.h"

#include "game/GameClock.h"
#include "platform/window/InputScript.h"
#include "util/Errors.h"
#include "util/NumText.h"
#include "util/Random.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace zw {

void FixRecordedRun(CommandLine& o) {
    if (!o.seed) {
        RandomizeFromClock();
        // Two draws combined: 30 bits shifted up by 20, then 20 more; draws 3 and 5 give 3·2^20 +
        // 5 = 3145733.
        o.seed = uint64_t(Random(1 << 30)) << 20 | uint64_t(Random(1 << 20));
    }
    if (!o.clock) {
        double now = MakeSystemClock()->TimeOfDay();
        // Floored to whole seconds; the 1e-6 keeps a value a hair below a whole second from losing
        // it, e.g. half a day stays 43200 s.
        o.clock = std::floor(now * 86400.0 + 1e-6) / 86400.0;
    }
}

InputRecorder::InputRecorder(const std::string& path, const RecordHeader& h) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) throw EInOutError("Cannot write " + path + ": " + std::strerror(errno));
    std::string clock = TimeText(h.clock);
    std::fprintf(file_, "# Zwolta input recording\n# seed %llu\n# clock %s\n", (unsigned long long)h.seed,
                 clock.c_str());
    // Zero means real time, so the replay line leaves the seconds for the user.
    if (h.frameTime > 0) {
        char dt[40];
        ShortestNumber(dt, sizeof dt, h.frameTime);
        std::fprintf(file_, "# dt %s\n", dt);
        std::fprintf(file_, "# replay: zwolta --script FILE --seed %llu --clock %s --dt %s\n",
                     (unsigned long long)h.seed, clock.c_str(), dt);
    } else {
        std::fprintf(file_, "# dt real\n# replay: zwolta --script FILE --seed %llu --clock %s --dt SECONDS\n",
                     (unsigned long long)h.seed, clock.c_str());
    }
    // Flushed so the header is on disk even if the run stops early.
    std::fflush(file_);
}

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

void InputRecorder::Record(double time, const InputEvent& e) {
    char line[160];
    int n = FormatScriptLine(line, sizeof line, time, e);
    // A line that fails to format or does not fit the 160 bytes is dropped.
    if (n > 0 && size_t(n) < sizeof line) std::fwrite(line, 1, size_t(n), file_);
}

} // namespace zw
