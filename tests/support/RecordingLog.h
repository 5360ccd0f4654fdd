#pragma once
// An engine log that keeps each line (and each exception's message) for tests.
#include "util/ZwLog.h"

#include <string>
#include <utility>
#include <vector>

namespace zwtest {

struct RecordingLog : zw::ZwLog {
    void Add(const std::string& m) override { lines.push_back(m); }
    void AddParts(const std::vector<zw::LogPart>&) override {}
    void AddException(const std::exception& e, const std::string&,
                      const std::vector<std::pair<std::string, std::string>>&) override {
        lines.push_back(e.what());
    }
    std::vector<std::string> lines;
};

} // namespace zwtest
