#pragma once
// The file behind --trace: one JSON object per frame, one line each (NDJSON).
// The writer's buffer and the file's buffer are kept between frames, so a
// traced frame allocates nothing once warm; without --trace none exists.
#include "util/JsonWriter.h"

#include <cstdio>
#include <string>

namespace zw {

class RunTrace {
public:
    // Creates (or empties) the file; EInOutError naming it when it cannot.
    explicit RunTrace(const std::string& path);
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    // The writer, emptied, with the frame's object begun.
    JsonWriter& BeginFrame(double deltaTime);
    // Ends the object and writes it as one line.
    void EndFrame();
    void Flush();
    // Seconds since the frame clock started: the sum of the frames' deltaTime.
    double Time() const { return time_; }

private:
    std::FILE* file_ = nullptr;
    JsonWriter writer_;
    double time_ = 0;
};

// Writes one JSON value to path as a whole file with a line
// end; EInOutError naming the file when it cannot.
void WriteJsonFile(const std::string& path, const JsonWriter& json);

} // namespace zw
