/*
 * Holds the installed engine log as a plain pointer; EngineLog falls back to a local log whose
 * calls do nothing, so callers never test for null.
 */
#include "util/ZwLog.h"

namespace zw {

namespace {
class DroppingLog final : public ZwLog {
public:
    void Add(const std::string&) override {}
    void AddParts(const std::vector<LogPart>&) override {}
    void AddException(const std::exception&, const std::string&,
                      const std::vector<std::pair<std::string, std::string>>&) override {}
};
ZwLog* g_log = nullptr;
} // namespace

ZwLog& EngineLog() {
    static DroppingLog dropping;
    return g_log ? *g_log : dropping;
}

// The pointer is stored, not owned: the log must outlive its installation.
void SetEngineLog(ZwLog* log) { g_log = log; }

ZwLog* InstalledEngineLog() { return g_log; }

} // namespace zw
