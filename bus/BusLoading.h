#pragma once
// One bus brought to life as the game's vehicle phase does it: created on its
// nodes, initialised, given the game's options and start pose, then its
// description and texture set read, each step guarded by itself so that a
// failing file never costs the bus its pose, cameras, gearbox or fuel.
#include "bus/tbusz.h"

#include <string>
#include <vector>

namespace zw {

struct BusLoadOptions {
    std::string Folder, Set;
    bool Dashboard3D = false, Passengers = false, Mipmapping = false, Night = false;
    const PassengerFigures* Figures = nullptr;
    // The start pose: the bus root's own place until a route gives one.
    double PosX = 15, PosY = -15, Heading = 0;
};

// Runs Init, the options, WczytajOpis and WczytajTeksture on bus (its scene
// parent, glass node and log already set). Returns what failed, one
// "what: class: message" entry per failed step; the bus is whole either way.
std::vector<std::string> LoadBus(tbusz& bus, const BusLoadOptions& o);

} // namespace zw
