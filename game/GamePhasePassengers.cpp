// Start-up phase "Loading passengers" and the stop service's links into the
// game window: its counters, the stop camera, the controls' door keys and
// the timers.
#include "game/TZwGameForm.h"

#include "shell/TSettingsRec.h"

namespace zw {

void TZwGameForm::PhasePassengers() {
    Obywatele = std::make_unique<tobywatele>();
    Obywatele->Parent = srsw;
    Obywatele->Log = MapLog.get();
    Obywatele->Wczytaj();
    Stops.Passengers = Obywatele.get();
    Stops.PassengersOn = true;
    Stops.PlacePassengers();
}

void TZwGameForm::WireStopService() {
    StopService& s = Stops;
    s.Doors = &Driver;
    s.Texts = StopTexts{przystanek_liczba, bus_liczba_1, bus_liczba_2, wysw_ster_text[3], wysw_ster_text[4]};
    s.Sound = &sound_;
    s.Sounds = &Sounds;
    s.GLCamera4 = GLCamera4;
    s.srsw = srsw;
    s.EnableTimer5 = [this](bool on) { Timer5.SetEnabled(on); };
    Timer5.onTimer = [this] { Stops.Timer5Tick(); };
    // The timers' own Timer1 work calls the chime itself once it exists.
    if (!Timer1.onTimer) Timer1.onTimer = [this] { Stops.RequestStopChime(); };
    DriverLinks& l = Driver.links;
    l.SensorDoors = [this](const ActionSnapshot& keys) { Stops.SensorDoors(keys); };
    l.EverybodyOff = [this] { Stops.EverybodyOff(); };
    l.StopService = [this] { Stops.DoorService(GameTime); };
    l.DoorOpened = [this](int door) { Stops.DoorOpened(door); };
}

} // namespace zw
