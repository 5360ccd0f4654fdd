#pragma once
// Reads scalar values out of one JSON object's text, for tests of the trace
// and the state dump: the raw text of the first value written under "key"
// (a number, true/false/null, or a string with its quotes), searched from
// the key "within" when given.
#include <string>

namespace zwtest {

inline std::string JsonValue(const std::string& json, const std::string& key, const std::string& within = "") {
    size_t from = 0;
    if (!within.empty()) {
        from = json.find("\"" + within + "\":");
        if (from == std::string::npos) return {};
    }
    size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos) return {};
    at += key.size() + 3;
    size_t end = at;
    if (at < json.size() && json[at] == '"') {
        for (end = at + 1; end < json.size() && json[end] != '"'; ++end)
            if (json[end] == '\\') ++end;
        return json.substr(at, end + 1 - at);
    }
    while (end < json.size() && json[end] != ',' && json[end] != '}' && json[end] != ']') ++end;
    return json.substr(at, end - at);
}

} // namespace zwtest
