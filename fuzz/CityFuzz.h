#pragma once
// A city in a private temporary application folder for the city's fuzz targets:
// the bytes become a file there and the real city reads it.
#include "city/tmiasto.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace cityfuzz {

inline std::filesystem::path& FolderPath() {
    static std::filesystem::path dir;
    return dir;
}

inline void RemoveFolder() {
    std::error_code ec;
    if (::chdir("/tmp") == 0) std::filesystem::remove_all(FolderPath(), ec);
}

inline const std::filesystem::path& Folder() {
    static std::filesystem::path& dir = FolderPath() = [] {
        char tmpl[] = "/tmp/zwfuzz-city-XXXXXX";
        std::filesystem::path d = ::mkdtemp(tmpl) ? tmpl : "/tmp";
        std::filesystem::create_directories(d / "Maps");
        std::filesystem::create_directories(d / "scene");
        if (::chdir(d.c_str()) != 0) std::abort();
        zw::SetAppDir(d.string());
        FolderPath(); // constructed before the handler is registered, so it outlives it
        std::atexit(RemoveFolder);
        return d;
    }();
    return dir;
}

inline void Put(const std::string& rel, std::string_view bytes) {
    std::ofstream(Folder() / rel, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

struct City {
    zw::SceneNode root, lamps, glows, glass;
    zw::tzdlogger log{(Folder() / "MapLog.txt").string()};
    zw::tmiasto city;
    City() {
        log.Clear();
        city.SceneRoot = &root;
        city.NightLights = &lamps;
        city.Glows = &glows;
        city.GlassGroup = &glass;
        city.Log = &log;
        city.TimeOfDayNow = [] { return 0.5; };
        city.PrzygotujMaterialy();
    }
};

} // namespace cityfuzz
