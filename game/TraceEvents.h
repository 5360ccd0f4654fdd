#pragma once
// What a part of the game did since its last traced frame, as fixed texts,
// so that recording an event never allocates.
#include "util/JsonWriter.h"

#include <array>

namespace zw {

class TraceEvents {
public:
    void Add(const char* what) {
        if (count_ < int(events_.size())) events_[size_t(count_++)] = what;
    }
    // Writes "events": [...] and starts the next frame's list.
    void WriteAndClear(JsonWriter& w) {
        w.Key("events");
        w.BeginArray();
        for (int i = 0; i < count_; ++i)
            w.String(events_[size_t(i)]);
        w.EndArray();
        count_ = 0;
    }

private:
    std::array<const char*, 8> events_{};
    int count_ = 0;
};

} // namespace zw
