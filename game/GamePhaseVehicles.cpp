// Start-up phase "Loading vehicles": every bus of the game made on the world's
// nodes and loaded with the launcher's bus and texture set, each file in a
// trap of its own; then the player's bus gets the navigation arrow, the HUD's
// door icons, the cameras, the gearbox setting, the body roll and the fuel,
// whatever its files did.
#include "game/TZwGameForm.h"

#include "bus/BusLoading.h"
#include "shell/TSettingsRec.h"
#include "shell/TZwEngine.h"
#include "util/Errors.h"
#include "util/NumText.h"
#include "util/ZwLog.h"

#include <algorithm>
#include <cmath>

namespace zw {

void TZwGameForm::PhaseVehicles() {
    std::vector<std::string> failures;
    for (int i = 1; i <= BusCount; ++i) {
        std::unique_ptr<tbusz> bus = NewBus ? NewBus() : std::make_unique<tbusz>();
        bus->SceneParent = srsw;
        bus->GlassRoot = szybki;
        bus->Log = MapLog.get();
        BusLoadOptions o;
        o.Folder = Launcher.BusFolder;
        o.Set = Launcher.TextureSet;
        o.Dashboard3D = settings_->Graphics._3DDashboard;
        o.Passengers = settings_->Graphics.Passengers;
        o.Mipmapping = settings_->Graphics.Mipmapping;
        o.Night = settings_->Game.Night;
        o.Figures = Obywatele.get();
        // The route's start point for bus i, when the route gave one.
        if (Miasto && i < int(Miasto->BusStart.size()) && Miasto->RouteCount > 0) {
            const TBusStartRec& st = Miasto->BusStart[size_t(i)];
            o.PosX = st.X, o.PosY = st.Z, o.Heading = st.Heading;
        }
        for (const std::string& e : LoadBus(*bus, o)) failures.push_back("Bus[" + std::to_string(i) + "]." + e);
        Bus[size_t(i)] = std::move(bus);
    }

    tbusz& own = *Bus[size_t(MojNumer)];
    if (settings_->Game.Navigation && own.NavArrow)
        own.NavArrow->Show();
    else if (hud_dist)
        hud_dist->Hide();
    for (int k = 2; k <= 4; ++k)
        if (own.DoorCount < k && dr[size_t(k)]) dr[size_t(k)]->Hide();
    AttachCameras(own);
    own.Naped.AutoShift = settings_->Game.AutoTransmission;
    own.BodyRollFactor = settings_->Game.InertialForcePower / 20.0;
    AttachPlayerBus(own);
    SetStartFuel(own);
    Stops.Bus = &own;

    if (failures.empty()) return;
    for (const std::string& f : failures) EngineLog().Add("{@9}" + f);
    throw ZwError(failures.front() + (failures.size() > 1 ? " (and " + std::to_string(failures.size() - 1) + " more)" : ""));
}

// The views on the player's bus are the driver controls' rig (the cabin,
// chase, side and look-out cameras); the controls drive this bus from now on.
void TZwGameForm::AttachCameras(tbusz& bus) { Driver.AttachBus(&bus); }

// The launcher's fuel text, unless it is "0", else the map's allowance; never
// more than the tank holds (a tank of no litres counts as the default one).
void TZwGameForm::SetStartFuel(const tbusz&) {
    double fuel = Miasto ? double(Miasto->Fuel) : 0;
    if (Launcher.FuelText != "0") {
        try {
            fuel = ParseFloat(Launcher.FuelText);
            if (Miasto) Miasto->Fuel = fuel;
        } catch (const std::exception& e) {
            EngineLog().Add("{@9}Fuel \"" + Launcher.FuelText + "\" is not a number: " + e.what());
        }
    }
    Timers.FuelLeft = std::isfinite(fuel) ? std::clamp(fuel, 0.0, double(Timers.Tank())) : 0.0;
    Timers.ShowFuel();
}

} // namespace zw
