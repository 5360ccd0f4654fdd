#pragma once
// The service of the route: when a stop counts as reached, the passengers'
// exchange through the open doors, the advance to the next route point, the
// HUD counters, the request-stop chime, the doors on demand, the stop camera
// and the route summary. The state members carry the names the rest of the
// game knows them by.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zw {

class ActionSnapshot;
class CameraNode;
class DriverControls;
class HudTextNode;
class JsonWriter;
class SceneNode;
class SoundSystem;
class tbusz;
class tmiasto;
class tobywatele;
class tzdlogger;
struct GameSounds;
struct TRoutePointRec;

// The HUD counters and the board console's timetable lines.
struct StopTexts {
    HudTextNode *przystanek_liczba = nullptr, *bus_liczba_1 = nullptr, *bus_liczba_2 = nullptr;
    HudTextNode *wysw_ster_text_3 = nullptr, *wysw_ster_text_4 = nullptr;
};

// The launcher's fuel text as the litres in the tank at start: a number above
// 0, else the map's allowance (said in the log); never outside 0..tank.
double StartFuel(const std::string& text, double mapFuel, double tank, std::string* logLine);

class StopService {
  public:
    static constexpr int kDoors = 4;

    // Set by the game window; any may stay empty.
    tmiasto* City = nullptr;
    tbusz* Bus = nullptr; // the player's
    DriverControls* Doors = nullptr;
    tobywatele* Passengers = nullptr;
    bool PassengersOn = false; // the Passengers setting
    StopTexts Texts;
    SoundSystem* Sound = nullptr;
    const GameSounds* Sounds = nullptr;
    CameraNode* GLCamera4 = nullptr;
    SceneNode* srsw = nullptr;
    std::function<void(bool)> EnableTimer5;

    // The state.
    uint16_t OnBoard = 0;
    int16_t OnBoardLive = 0, ToGetOff = 0, ToGetOn = 0;
    bool Exchanging = false;
    double ExchangeTimer = 0;
    bool AutoServe = false;
    bool DemandActive = false;
    std::array<bool, kDoors + 1> DemandClosePending{}; // [1..4]
    bool Finished = false; // the last point has been served: nothing more to serve

    // Start-up: route point 1 becomes current (its counts, the HUD); the
    // counters per point are sized here, never in a frame.
    void Start();
    // Passengers to the current point's stop, showing its GetOn.
    void PlacePassengers();
    // The board console's lines for the current point.
    void ConsoleTexts();

    // Per frame, after the door states (the controls' StopService link).
    void DoorService(double gameTime);
    // Frame step 9: a standing bus in the zone of a point served by stopping.
    void ServeByStopping(double gameTime);
    // Frame step 10.
    void ExchangeStep(double deltaTime);
    // Ends the current point's service and makes the next point current.
    void n_przystanek();
    // Action 60 (the controls call it on a press with a door open).
    void EverybodyOff();
    // Actions 56 and 57 and the pending closes.
    void SensorDoors(const ActionSnapshot& keys);
    void Timer5Tick();
    // A door opened by any key: its demand close is off.
    void DoorOpened(int door);
    // Timer1's request-stop chime.
    void RequestStopChime();

    // Whether the bus is inside the zone of the current point's stop.
    bool InZone() const;
    // The route summary's lines; T gives the language's text of "Summary".
    std::vector<std::string> Summary(const std::function<std::string(const char*)>& T, double fuelLeft) const;

    // Per point as served: passengers who alighted and boarded ([1..RouteCount]).
    const std::vector<int>& Alighted() const { return alighted_; }
    const std::vector<int>& Boarded() const { return boarded_; }

    void TraceFields(JsonWriter& w) const;
    void DumpState(JsonWriter& w) const;

  private:
    void MakeCurrent();
    void ShowCounters();
    void SetText(HudTextNode* t, int v);
    void SetText(HudTextNode* t, const char* v);
    void PlaceStopCamera(float y);
    int OpenDoors() const;
    bool Full() const;

    std::vector<int> alighted_, boarded_;
    bool key56_ = false, key57_ = false;
};

} // namespace zw
