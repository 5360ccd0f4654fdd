// The stop service per frame on a city, bus and doors made in memory: the
// door service, served by stopping and the exchange step, with passengers
// moving through two open doors (counters and the waiting figures updated).
#include "bus/tbusz.h"
#include "city/tmiasto.h"
#include "city/tobywatele.h"
#include "game/DriverControls.h"
#include "game/StopService.h"
#include "platform/scene/Hud.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

struct Rig {
    zw::Scene scene;
    zw::tmiasto city;
    zw::tbusz bus;
    zw::tobywatele waiting;
    zw::DriverControls doors;
    zw::StopService s;
    std::unique_ptr<zw::HudTextNode> a = zw::MakeNode<zw::HudTextNode>(), b = zw::MakeNode<zw::HudTextNode>(),
                                     c = zw::MakeNode<zw::HudTextNode>();
    Rig() {
        city.Stops.resize(2);
        city.Stops[1].Radius = 7;
        city.Stops[1].Declared = true;
        city.StopMax = 1;
        city.Route.resize(2);
        city.RouteCount = 1;
        bus.Capacity = 1000;
        waiting.Parent = scene.Root().Add("srsw");
        waiting.Wczytaj();
        s.City = &city;
        s.Bus = &bus;
        s.Doors = &doors;
        s.Passengers = &waiting;
        s.PassengersOn = true;
        s.Texts = zw::StopTexts{a.get(), b.get(), c.get(), nullptr, nullptr};
        s.Start();
        doors.OpenDoorCount = 2;
        doors.AnyDoorOpen = true;
    }
};

void BM_StopServiceExchangingFrame(benchmark::State& state) {
    Rig r;
    double t = 0;
    for (auto _ : state) {
        if (!r.s.Exchanging || r.s.ToGetOn <= 0) { // a fresh crowd at the stop
            r.s.Exchanging = true;
            r.s.ToGetOn = 30000;
            r.s.ToGetOff = 0;
            r.s.OnBoardLive = 0;
        }
        t += 1e-6;
        r.s.DoorService(t);
        r.s.ServeByStopping(t);
        r.s.ExchangeStep(0.8); // a passenger moves every frame
    }
}
BENCHMARK(BM_StopServiceExchangingFrame);

void BM_StopServiceIdleFrame(benchmark::State& state) {
    Rig r;
    r.doors.OpenDoorCount = 0;
    r.doors.AnyDoorOpen = false;
    r.bus.Naped.Speed = 10;
    double t = 0;
    for (auto _ : state) {
        t += 1e-6;
        r.s.DoorService(t);
        r.s.ServeByStopping(t);
        r.s.ExchangeStep(0.016);
    }
}
BENCHMARK(BM_StopServiceIdleFrame);

} // namespace
