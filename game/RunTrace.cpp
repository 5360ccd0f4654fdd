/*
 * Writes NDJSON trace frames through one reused JsonWriter and a file kept open for the whole run,
 * and writes single JSON files in one go. A failure to open throws EInOutError with the system's
 * reason.
 */
#include "game/RunTrace.h"

#include "util/Errors.h"

#include <cerrno>
#include <cstring>

namespace zw {

namespace {
std::FILE* OpenForWriting(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw EInOutError("Cannot write " + path + ": " + std::strerror(errno));
    return f;
}
} // namespace

RunTrace::RunTrace(const std::string& path) : file_(OpenForWriting(path)) {}

RunTrace::~RunTrace() {
    if (file_) std::fclose(file_);
}

JsonWriter& RunTrace::BeginFrame(double deltaTime) {
    // time_ grows before the frame is written, so Time() read during a frame already includes that
    // frame's delta.
    time_ += deltaTime;
    writer_.Clear();
    writer_.BeginObject();
    return writer_;
}

void RunTrace::EndFrame() {
    writer_.EndObject();
    const std::string& text = writer_.Text();
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
}

void RunTrace::Flush() { std::fflush(file_); }

void WriteJsonFile(const std::string& path, const JsonWriter& json) {
    std::FILE* f = OpenForWriting(path);
    const std::string& text = json.Text();
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fputc('\n', f) != EOF;
    // fclose runs even after a failed write, so the file is not left open; either failure throws.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw EInOutError("Cannot write " + path);
}

} // namespace zw
