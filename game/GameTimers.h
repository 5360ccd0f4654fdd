#pragma once
// The work of the game window's periodic timers: Timer1 (debug line, gear
// letter, console clock, navigation), Timer2 (signals and time of day),
// Timer6 (fuel), Timer7 (refuelling) and Timer8 (the movable interior part).
// The window's timer handlers forward here inside their traps.
#include "game/TimeOfDay.h"
#include "game/TimersLinks.h"
#include "platform/sound/SoundTypes.h"

#include <cstdint>
#include <functional>

namespace zw {

class HudSpriteNode;
class HudTextNode;
class JsonWriter;
class LoopTimer;
class MaterialLibrary;
class SceneNode;
class SkyDomeNode;
class SoundSystem;

// The HUD items and scene nodes the timers change.
struct TimersHud {
    HudTextNode *hud_servermsg = nullptr, *hud_bieg = nullptr, *wysw_ster_zegar = nullptr,
                *hud_dist = nullptr;
    HudSpriteNode *sk3 = nullptr, *pozpal2 = nullptr;
    MaterialLibrary* GLMaterialLibrary2 = nullptr; // "sk3_g" and "sk3_y"
    SkyDomeNode* GLSkyDome1 = nullptr;
    SceneNode* NightLights = nullptr; // the street lamps' parent
};

// What Timer1 reads of the window besides the bus.
struct Timer1Input {
    double gameTime = 0;
    bool paused = false;
    double framesPerSecond = 0; // over the last tick
    int joystickX = 0;
};

class GameTimers {
  public:
    static constexpr int32_t kDefaultFuelTank = 250;

    GameTimers(LoopTimer& timer6, LoopTimer& timer7, LoopTimer& timer8, SoundSystem& sound)
        : timer6_(timer6), timer7_(timer7), timer8_(timer8), sound_(sound) {}
    GameTimers(const GameTimers&) = delete;
    GameTimers& operator=(const GameTimers&) = delete;

    void Attach(const TimersHud& hud) { hud_ = hud; }
    TimersBus* Bus = nullptr;   // the player's bus, when there is one
    TimersCity* City = nullptr; // the city, when there is one
    const ChannelHandle* EngineChannel = nullptr;
    // The request-stop chime of the stop service (first thing of Timer1).
    std::function<void()> RequestStopChime;

    // Settings and launcher times.
    bool Debug = false;
    bool Skybox = false; // the dome is hidden and only the lamps follow the time
    double DayStart = 0, DuskStart = 0, NightStart = 0;

    // State.
    double FuelLeft = 0;    // litres
    double FuelPercent = 0; // the gauge, 0 to 100
    int32_t InteriorStep = 0;
    bool InteriorOut = false;
    DayPeriod Period = DayPeriod::None;

    void Timer1(const Timer1Input& in);
    void Timer2(double gameTime);
    void Timer6();
    void Timer7();
    void Timer8();

    // Actions of the controls.
    void StartFuelUse();   // the engine started: Timer6 runs from now on
    void Refuel();         // 58: Timer7 fills the tank
    void ToggleInterior(); // 59: the interior part moves out or back
    // The tank the fuel is measured against: the bus's, or the default when
    // the bus gives none above 0.
    int32_t Tank();
    // Places the gauge needle at FuelPercent.
    void ShowFuel();

    void DumpFuel(JsonWriter& w) const;
    void DumpInterior(JsonWriter& w) const;
    void DumpSky(JsonWriter& w) const;
    // Period on each Timer2 tick, and the fuel; what changed since the last trace line.
    void TraceFields(JsonWriter& w);

  private:
    void Navigation();
    void ApplyPeriod(DayPeriod p);

    LoopTimer& timer6_;
    LoopTimer& timer7_;
    LoopTimer& timer8_;
    SoundSystem& sound_;
    TimersHud hud_;
    bool tankLogged_ = false;
    int timer2Ticks_ = 0; // since the last trace line
};

} // namespace zw
