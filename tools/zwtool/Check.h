#pragma once
// zwtool check: a map or a bus folder loaded by the game's own readers, every
// problem one line naming file and line. Shared by the map and bus halves.
#include <string>
#include <vector>

namespace zwtool {

struct CheckReport {
    std::vector<std::string> Problems;
    void Add(const std::string& problem) { Problems.push_back(problem); }
    // "file, line n: " followed by what is wrong.
    void At(const std::string& file, int line, const std::string& what) {
        Add(file + ", line " + std::to_string(line) + ": " + what);
    }
};

// The application folder is the current directory and zw::AppDir() already.
// mapName is the map's file name inside Maps, without its folder.
void CheckMap(const std::string& mapName, CheckReport& report);
// busFolder is the folder's name inside model.
void CheckBus(const std::string& busFolder, CheckReport& report);

} // namespace zwtool
