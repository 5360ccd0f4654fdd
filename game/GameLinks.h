#pragma once
// What the game window needs of the subsystems that plug into it. Each later
// subsystem (bus, city, passengers, statistics) implements its link
// and the loading phase of that subsystem creates it; until then the member
// stays empty and the phase and frame step that use it do nothing.
#include "bus/tbusz.h"

#include <string>

namespace zw {

// The statistics window as the end of the game fills and shows it.
class GameStatistics {
public:
    virtual ~GameStatistics() = default;
    virtual void Append(const std::string& line) = 0;
    virtual void Show() = 0;
};

// What the launcher's Start hands over (its members of the same names).
struct GameHandOver {
    std::string MapFile, RouteFile, BusFolder, TextureSet, MusicFolder;
    int MojNumer = 1;
    bool TrafficOn = false;
    double DayStart = 0, DuskStart = 0, NightStart = 0;
    int MouseCentreX = 0, MouseCentreY = 0;
    float MouseScaleY = 0, MouseScaleX = 0;
    int NetTimerInterval = 1000; // 1000 div the network rate
    bool Connected = false;
    std::string FuelText = "100"; // edFuel, not stored
};

} // namespace zw
