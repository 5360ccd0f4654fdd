#pragma once
// A private copy of the built game folder for tests that run the program
// itself: no config.ini, no logs; removed again at the end.
#include "tests/support/RunCommand.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zwtest {

class GameFolderCopy {
public:
    explicit GameFolderCopy(const char* prefix = "zwgame") {
        std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
        if (::mkdtemp(tmpl.data())) dir = tmpl;
        namespace fs = std::filesystem;
        if (dir.empty()) return;
        fs::copy(ZW_GAME_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* f : {"config.ini", "zwlog.txt", "MapLog.txt"}) fs::remove(dir / f);
    }
    ~GameFolderCopy() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    GameFolderCopy(const GameFolderCopy&) = delete;
    GameFolderCopy& operator=(const GameFolderCopy&) = delete;

    // Runs the program with args; stderr joins stdout when withErrors.
    CommandResult Run(const std::string& args, bool withErrors = false) const {
        return RunCommand("cd " + dir.string() + " && ./zwolta " + args + (withErrors ? " 2>&1" : " 2>/dev/null"));
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Lines(const std::string& name) const { return ReadLines(dir / name); }

    std::filesystem::path dir;
};

} // namespace zwtest
