/*
 * Carries out the game window's timer ticks on a shared state of fuel, interior step and day
 * period. Timer1 refreshes the HUD texts and the navigation arrow. Timer2 steps the signals and
 * applies the day period. Timer6 burns fuel and Timer7 refills it, and both place the gauge
 * through Tank and ShowFuel. Timer8 steps the interior part. The control actions only enable a
 * LoopTimer, or flip the direction for Timer8, and the tick methods disable their own timers when
 * done. The Dump and Trace methods write this state as JSON.
 */
#include "game/GameTimers.h"

#include "bus/tnaped.h"
#include "platform/scene/Hud.h"
#include "platform/scene/Shapes.h"
#include "platform/scene/SkyNodes.h"
#include "platform/sound/SoundSystem.h"
#include "platform/window/MessageLoop.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"
#include "util/ZwLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zw {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Color kArrowInZone{0.498f, 1.0f, 0.0f, 1};
const Color kArrowOutside{0.85f, 0.85f, 0.1f, 1};
} // namespace

void GameTimers::Timer1(const Timer1Input& in) {
    if (RequestStopChime) RequestStopChime();
    if (Debug && hud_.hud_servermsg) {
        double speed = 0, throttle = 0, odometer = 0, steer = 0;
        if (Bus) {
            speed = Bus->Naped().Speed;
            throttle = Bus->Naped().Throttle;
            odometer = Bus->Odometer();
            steer = Bus->Steer();
        }
        char text[160];
        std::snprintf(text, sizeof text, "%.2f km/h; thr %.2f; FPS %.2f; %.1f; kier=%f; joy=%d;", speed * 3.6,
                      throttle, in.framesPerSecond, odometer, steer, in.joystickX);
        hud_.hud_servermsg->SetText(text);
    }
    if (Bus && hud_.hud_bieg) {
        int gear = Bus->Naped().Gear;
        char text[16];
        if (gear == 0)
            std::snprintf(text, sizeof text, "N");
        else if (gear == -1)
            std::snprintf(text, sizeof text, "R");
        else
            std::snprintf(text, sizeof text, "%d", gear);
        hud_.hud_bieg->SetText(text);
    }
    if (!in.paused && hud_.wysw_ster_zegar)
        hud_.wysw_ster_zegar->SetText(TimeText(WrapDayFraction(in.gameTime)));
    Navigation();
}

void GameTimers::Navigation() {
    NavStop s;
    // Nothing is drawn when there is no bus, no city, or no current stop.
    if (!Bus || !City || !City->CurrentStop(s)) return;
    const double ex = -Bus->PosX() - s.X, ey = Bus->PosY() - s.Y;
    const double d2 = ex * ex + ey * ey;
    // Squared values are compared, so no square root is needed. With Radius 10, ex 6 and ey 8, d2
    // is 100, and the bus counts as in the zone because the test is >=.
    const bool inZone = s.Radius * s.Radius >= d2;
    // For example, ex 0 with ey positive gives a = 0. With Heading 0 the bearing is -90, so sk3 is
    // rotated by 90 and the 3D arrow turns by 270.
    const double a = std::atan2(ex, ey) * 180 / kPi;
    // a is measured so that a − Heading − 90 is the stop's bearing from the
    // bus's nose, clockwise seen from above. The HUD arrow's picture points
    // up and HUD rotation is counter-clockwise; the bus's arrow points to the
    // bus's tail before its turn, and a positive turn swings it to the right.
    const double bearing = a - Bus->Heading() - 90;
    if (hud_.sk3) {
        hud_.sk3->UseLibMaterial(hud_.GLMaterialLibrary2, inZone ? "sk3_g" : "sk3_y");
        hud_.sk3->SetRotation(float(-bearing));
    }
    if (hud_.hud_dist) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", std::sqrt(d2));
        hud_.hud_dist->SetText(text);
    }
    if (ArrowLineNode* arrow = Bus->NavArrow()) {
        arrow->SetTurnAngle(float(180 - bearing));
        arrow->Mat().Own().SetDiffuse(inZone ? kArrowInZone : kArrowOutside);
    }
}

void GameTimers::Timer2(double gameTime) {
    if (City) City->ZmienSwiatla();
    ++timer2Ticks_;
    DayPeriod p = PeriodAt(gameTime, DayStart, DuskStart, NightStart);
    // The period, and so the lamps and the dome, change only on ticks where PeriodAt returns a
    // period.
    if (p != DayPeriod::None) ApplyPeriod(p);
}

void GameTimers::ApplyPeriod(DayPeriod p) {
    Period = p;
    const SkyColours& c = ColoursOf(p);
    // The lamps follow the period in both sky modes. Only the dome colours depend on Skybox.
    if (hud_.NightLights) hud_.NightLights->SetVisible(c.lamps);
    // The dome is recoloured only when the skybox is off and the dome has at least two bands.
    if (Skybox || !hud_.GLSkyDome1 || hud_.GLSkyDome1->BandCount() < 2) return;
    const SkyBand& b1 = hud_.GLSkyDome1->Band(0);
    // Only band 0 is compared, so band 1 is rewritten only on ticks where band 0 changes.
    if (b1.startColor == c.band1Start && b1.stopColor == c.band1Stop) return; // unchanged: nothing to upload
    SkyBand& e1 = hud_.GLSkyDome1->EditBand(0);
    e1.startColor = c.band1Start;
    e1.stopColor = c.band1Stop;
    SkyBand& e2 = hud_.GLSkyDome1->EditBand(1);
    e2.startColor = c.band2Start;
    e2.stopColor = c.band2Stop;
}

int32_t GameTimers::Tank() {
    // Returns the bus's tank when it is above 0. Otherwise, including when there is no bus, it
    // returns kDefaultFuelTank and logs this once per GameTimers.
    int32_t tank = Bus ? Bus->FuelTank() : kDefaultFuelTank;
    if (tank > 0) return tank;
    if (!tankLogged_) {
        tankLogged_ = true;
        EngineLog().Add("{@9}Fuel tank of " + std::to_string(tank) + " litres: the tank holds " +
                        std::to_string(kDefaultFuelTank) + " litres");
    }
    return kDefaultFuelTank;
}

void GameTimers::ShowFuel() {
    // For example, FuelLeft 125 with a tank of 250 gives 50. The clamp keeps the gauge within 0 to
    // 100.
    FuelPercent = std::clamp(FuelLeft / Tank() * 100, 0.0, 100.0);
    if (hud_.pozpal2) hud_.pozpal2->SetXY(float(FuelPercent), hud_.pozpal2->Y());
}

void GameTimers::Timer6() {
    if (!Bus) return;
    tnaped& n = Bus->Naped();
    // Use per tick grows with RPM. For example, 2000 RPM with a FuelRate of 0.01 takes 0.02
    // litres. A non-finite result leaves FuelLeft as it was.
    double use = double(n.RPM) / 1000 * Bus->FuelRate();
    if (std::isfinite(use)) FuelLeft = std::max(0.0, FuelLeft - use);
    ShowFuel();
    if (FuelPercent > 0) return;
    // When empty, the engine is stopped, the throttle cut, the starter key released and the engine
    // sound paused. Timer6 stays enabled, so this repeats on each tick while the tank is empty.
    FuelPercent = 0;
    n.Throttle = 0;
    n.EngineOn = false;
    Bus->SetStarterKey(false);
    if (EngineChannel) sound_.ChannelPause(*EngineChannel);
}

void GameTimers::Timer7() {
    const int32_t tank = Tank();
    // Adds one litre per tick without passing the tank. For example, 249.5 becomes 250, and then
    // the timer is disabled.
    if (FuelLeft < tank) FuelLeft = std::min(FuelLeft + 1, double(tank));
    if (FuelLeft >= tank) timer7_.SetEnabled(false);
    ShowFuel();
}

void GameTimers::Timer8() {
    SceneNode* part = Bus ? Bus->InteriorPart() : nullptr;
    const float steps = Bus ? Bus->InteriorSteps() : 0;
    if (!part || !(steps > 0)) {
        // Nothing to move.
        timer8_.SetEnabled(false);
        return;
    }
    // The part's angle follows its step (3 degrees a step, the last step out
    // without a turn), so a movement reversed half-way comes back to where it
    // started instead of drifting by a step at each reversal.
    const int32_t last = int32_t(std::ceil(steps));
    auto angleSteps = [last](int32_t step) { return std::clamp(step, 0, last - 1); };
    const int32_t before = InteriorStep;
    InteriorStep = std::clamp(InteriorStep + (InteriorOut ? 1 : -1), 0, last);
    const int32_t turn = angleSteps(InteriorStep) - angleSteps(before);
    if (turn != 0) part->Turn(3.0f * float(turn));
    if (InteriorOut ? InteriorStep >= last : InteriorStep <= 0) timer8_.SetEnabled(false);
}

void GameTimers::StartFuelUse() {
    timer6_.SetEnabled(true);
}

void GameTimers::Refuel() {
    timer7_.SetEnabled(true);
}

void GameTimers::ToggleInterior() {
    // The direction flips every call, so a call during a movement reverses it from the current
    // step.
    timer8_.SetEnabled(true);
    InteriorOut = !InteriorOut;
}

void GameTimers::DumpFuel(JsonWriter& w) const {
    w.BeginObject();
    w.Field("FuelLeft", FuelLeft);
    w.Field("FuelPercent", FuelPercent);
    // The bus's raw tank is written, even one of 0 or less, and not the value Tank falls back to.
    w.Field("FuelTank", Bus ? Bus->FuelTank() : kDefaultFuelTank);
    w.Field("Timer6", timer6_.Enabled());
    w.Field("Timer7", timer7_.Enabled());
    w.EndObject();
}

void GameTimers::DumpInterior(JsonWriter& w) const {
    w.BeginObject();
    w.Field("InteriorStep", InteriorStep);
    w.Field("InteriorOut", InteriorOut);
    w.Field("InteriorSteps", Bus ? Bus->InteriorSteps() : 0.0f);
    w.Field("hasPart", Bus && Bus->InteriorPart());
    w.Field("Timer8", timer8_.Enabled());
    w.EndObject();
}

void GameTimers::DumpSky(JsonWriter& w) const {
    w.BeginObject();
    w.Field("period", PeriodName(Period));
    w.Field("nightLightsShown", hud_.NightLights && hud_.NightLights->Visible());
    w.Field("dome", !Skybox);
    w.EndObject();
}

void GameTimers::TraceFields(JsonWriter& w) {
    w.BeginObject();
    w.Field("timer2Ticks", timer2Ticks_);
    // The period is written only when Timer2 ran since the last trace line. The counter is reset
    // after writing.
    if (timer2Ticks_ > 0) w.Field("period", PeriodName(Period));
    w.Field("FuelLeft", FuelLeft);
    w.Field("FuelPercent", FuelPercent);
    w.EndObject();
    timer2Ticks_ = 0;
}

} // namespace zw
