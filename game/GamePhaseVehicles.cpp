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
        // The route's start for bus i; without a city, the bus root's own place.
        if (Miasto && i < int(Miasto->BusStart.size())) {
            const TBusStartRec& start = Miasto->BusStart[size_t(i)];
            o.PosX = start.X;
            o.PosY = start.Z;
            o.Heading = start.Heading;
        }
        for (const std::string& e : LoadBus(*bus, o))
            failures.push_back("Bus[" + std::to_string(i) + "]." + e);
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

    if (failures.empty()) return;
    for (const std::string& f : failures)
        EngineLog().Add("{@9}" + f);
    throw ZwError(failures.front() +
                  (failures.size() > 1 ? " (and " + std::to_string(failures.size() - 1) + " more)" : ""));
}

// The views on the player's bus: the cabin camera on the driver's seat looking
// ahead and a little down, the chase camera behind and above the bus aiming at
// its mount, the side and look-out cameras on the body.
void TZwGameForm::AttachCameras(tbusz& bus) {
    if (!bus.DriverSeat || !bus.BodyNode || !bus.ChaseMount) return;
    const Vec3 ahead{0, 1, 0}, up{0, 0, 1}, right{1, 0, 0};
    auto orient = [](SceneNode* n, const Vec3& direction, const Vec3& u) {
        n->SetDirection(direction);
        n->SetUp(u);
    };
    if (CabinCamera) {
        CabinCamera->MoveTo(bus.DriverSeat);
        CabinCamera->SetPosition(0, 0, 0);
        orient(bus.DriverSeat, up, ahead); // its axis vertical: dragging sideways turns the view
        orient(CabinCamera, ahead, up);
        CabinCamera->Pitch(15);
    }
    if (GLCamera1) {
        GLCamera1->MoveTo(bus.ChaseMount);
        GLCamera1->SetTarget(bus.ChaseMount);
        // The mount is pitched a quarter turn: its Y axis is the vertical.
        float sign = bus.ChaseMount->Up().z >= 0 ? 1.0f : -1.0f;
        GLCamera1->SetPosition(-16, 4.5f * sign, 6); // behind the bus, above its right side
    }
    Vec3 seat = bus.DriverSeat->Position();
    float half = bus.Tread[2][0] ? std::fabs(bus.Tread[2][0]->Position().y) : 1.25f;
    struct Look {
        CameraNode* camera;
        Vec3 at, direction;
    } looks[] = {
        {cam_d_l, seat, right * -1.0f},
        {cam_d_r, seat, right},
        {cam_l_r, {half + 0.7f, seat.y, seat.z}, {-0.342f, -0.940f, 0}},
        {cam_l_l, {-half - 0.7f, seat.y, seat.z}, {0.342f, -0.940f, 0}},
    };
    for (const Look& l : looks) {
        if (!l.camera) continue;
        l.camera->MoveTo(bus.BodyNode);
        l.camera->SetPosition(l.at);
        orient(l.camera, l.direction, up);
    }
}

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
