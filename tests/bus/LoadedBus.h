#pragma once
// A bus assembled the way the game does it (Init, start pose, description and
// texture set) from a model folder of the demo world or of a test fixture,
// under a scene root of its own.
#include "bus/tbusz.h"
#include "platform/scene/SceneNode.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace zwtest {

inline std::string BusTestLog() {
    return (std::filesystem::temp_directory_path() / ("zw_busmove_" + std::to_string(::getpid()) + ".txt"))
        .string();
}

struct LoadedBus {
    // appDir holds model\{model}; the drive train's files come from the demo world.
    LoadedBus(const std::string& model, const std::string& set, double x, double y, double heading,
              const std::string& appDir = ZW_GAME_DIR)
        : log(BusTestLog()) {
        log.Clear();
        std::filesystem::current_path(ZW_GAME_DIR);
        zw::SetAppDir(appDir);
        bus = std::make_unique<zw::tbusz>();
        bus->SceneParent = &scene;
        bus->GlassRoot = &glass;
        bus->Log = &log;
        bus->Init();
        bus->PosX = x;
        bus->PosY = y;
        bus->Heading = heading;
        bus->Dashboard3D = true; // the game's 3-D dashboard setting
        bus->WczytajOpis(model, set);
        if (!set.empty()) bus->WczytajTeksture(model, set);
        zw::SetAppDir(ZW_GAME_DIR);
    }
    ~LoadedBus() {
        bus.reset();
        std::filesystem::remove(BusTestLog());
    }
    zw::tbusz& operator*() { return *bus; }
    zw::tbusz* operator->() { return bus.get(); }

    zw::SceneNode scene{"srsw"};
    zw::SceneNode glass{"szybki"};
    zw::tzdlogger log;
    std::unique_ptr<zw::tbusz> bus;
};

} // namespace zwtest
