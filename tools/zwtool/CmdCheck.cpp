// zwtool check FOLDER: what a map or bus maker runs before handing data out.
// A .ms1 file or a folder holding maps checks those maps, a folder with a
// desc.bs1 checks that bus, a game folder checks every map and every bus.
#include "tools/zwtool/Check.h"
#include "tools/zwtool/Command.h"
#include "util/Paths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Work {
    std::string app;
    std::vector<std::string> maps, buses;
};

// Takes the vector by value and returns it sorted, so maps and buses are checked and reported in
// the same order on every run, whatever order the directory listing gives.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Collects the file names, not paths, of the .ms1 files directly inside dir. Because the iterator
// uses the error_code form, a missing or unreadable dir yields no entries and an empty list
// instead of throwing.
std::vector<std::string> MapsIn(const fs::path& dir) {
    std::vector<std::string> maps;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".ms1")
            maps.push_back(e.path().filename().string());
    return Sorted(maps);
}

// Collects the names of the subfolders of dir that hold a desc.bs1. As in MapsIn, an unreadable
// dir gives an empty list.
std::vector<std::string> BusesIn(const fs::path& dir) {
    std::vector<std::string> buses;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_directory() && fs::exists(e.path() / "desc.bs1"))
            buses.push_back(e.path().filename().string());
    return Sorted(buses);
}

// What to check and from which application folder, or "" app when the
// argument is none of the known shapes.
Work Find(const fs::path& given, const std::string& app) {
    Work w;
    fs::path p = fs::absolute(given).lexically_normal();
    // Normalizing keeps a trailing separator, so "/g/Maps/" has an empty filename. Dropping it
    // gives "/g/Maps", which the parent_path steps below need so they land one and two folders up.
    if (p.has_filename() == false) p = p.parent_path();
    // For a single map, "/g/Maps/a.ms1" gives app "/g" and the one map "a.ms1".
    if (fs::is_regular_file(p) && p.extension() == ".ms1") {
        w.app = p.parent_path().parent_path().string();
        w.maps.push_back(p.filename().string());
    } else if (fs::is_directory(p) && fs::exists(p / "desc.bs1")) {
        w.app = p.parent_path().parent_path().string();
        w.buses.push_back(p.filename().string());
    } else if (fs::is_directory(p / "Maps") || fs::is_directory(p / "model")) {
        w.app = p.string();
        w.maps = MapsIn(p / "Maps");
        w.buses = BusesIn(p / "model");
    } else if (fs::is_directory(p) && !MapsIn(p).empty()) {
        w.app = p.parent_path().string();
        w.maps = MapsIn(p);
    }
    // --app replaces the folder only after the argument matched a shape, so an unrecognised
    // argument still fails below.
    if (!app.empty() && !w.app.empty()) w.app = fs::absolute(app).lexically_normal().string();
    return w;
}

int Check(const std::vector<std::string>& args) {
    std::string folder, app;
    // Options may come in any order. A second folder, a trailing "--app" with no value, or any
    // other dash argument ends with exit 2.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--app" && i + 1 < args.size())
            app = args[++i];
        else if (folder.empty() && !args[i].empty() && args[i][0] != '-')
            folder = args[i];
        else {
            std::fprintf(stderr, "zwtool check: unexpected %s\n", args[i].c_str());
            return 2;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "zwtool check: which folder?\n");
        return 2;
    }
    Work w = Find(folder, app);
    if (w.app.empty()) {
        std::fprintf(stderr, "zwtool check: %s is no map, bus folder or game folder\n", folder.c_str());
        return 2;
    }
    // Map and bus names are relative to the app folder, so the app folder becomes the current
    // directory before any check runs.
    if (::chdir(w.app.c_str()) != 0) {
        std::fprintf(stderr, "zwtool check: cannot enter folder %s\n", w.app.c_str());
        return 2;
    }
    zw::SetAppDir(w.app);
    zwtool::CheckReport report;
    for (const std::string& m : w.maps)
        zwtool::CheckMap(m, report);
    for (const std::string& b : w.buses)
        zwtool::CheckBus(b, report);
    for (const std::string& p : report.Problems)
        std::printf("%s\n", p.c_str());
    std::printf("%zu map(s), %zu bus(es) checked: %zu problem(s)\n", w.maps.size(), w.buses.size(),
                report.Problems.size());
    // The exit code is 0 with no problems and 1 when any problem was reported; usage and folder
    // errors above return 2.
    return report.Problems.empty() ? 0 : 1;
}

zwtool::CommandRegistrar
    reg("check",
        "check FOLDER|MAP.ms1 [--app DIR]   every problem of a map, a bus folder or a whole "
        "game folder, one line each with file and line; exit 1 when any",
        &Check);

} // namespace
