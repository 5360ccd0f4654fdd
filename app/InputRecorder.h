#pragma once
// --record FILE: every input event the message loop receives, written as a
// --script line at the loop's time, after comment lines naming the seed, the
// clock and the frame time that make a replay of it repeat the run.
#include "app/CommandLine.h"
#include "platform/window/InputEvent.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace zw {

struct RecordHeader {
    uint64_t seed = 0;
    double clock = 0;     // day fraction
    double frameTime = 0; // 0: real time (a replay then needs a --dt of its own)
};

// A recorded run must be repeatable: without --seed and --clock the run
// gets a seed of its own and the clock starts at the time of day now (whole
// seconds), both fixed as if given.
void FixRecordedRun(CommandLine& options);

class InputRecorder {
public:
    // EInOutError naming the file when it cannot be written.
    InputRecorder(const std::string& path, const RecordHeader& header);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // One event; nothing is allocated (a line is formatted on the stack).
    void Record(double time, const InputEvent& e);

private:
    std::FILE* file_ = nullptr;
};

} // namespace zw
