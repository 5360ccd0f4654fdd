// The stop service's doors on demand (actions 56 and 57, Timer5) and the
// request-stop chime.
#include "game/StopService.h"

#include "bus/tbusz.h"
#include "city/tmiasto.h"
#include "game/DriverControls.h"
#include "game/GameSounds.h"
#include "platform/sound/SoundSystem.h"
#include "util/Random.h"

namespace zw {

namespace {

// A point has an exchange when anyone is to get off or on; a null point has none.
bool HasExchange(const TRoutePointRec* p) {
    return p && (p->GetOff != 0 || p->GetOn != 0);
}

} // namespace

void StopService::DoorOpened(int door) {
    // Door numbers outside 1..kDoors are ignored, and index 0 of the arrays is unused.
    if (door >= 1 && door <= kDoors) DemandClosePending[size_t(door)] = false;
}

void StopService::SensorDoors(const ActionSnapshot& keys) {
    if (!Bus || !Doors) return;
    tbusz& b = *Bus;
    const TRoutePointRec* p = City ? City->CurrentRoutePoint() : nullptr;
    // mode1 and mode2 record whether any door uses demand mode 1, closed by the close key, or mode
    // 2, closed by Timer5.
    bool anyDemand = false, mode1 = false, mode2 = false;
    for (int k = 1; k <= kDoors; ++k) {
        anyDemand |= b.DoorOnDemand[size_t(k)];
        mode1 |= b.DoorOnDemandMode[size_t(k)] == 1;
        mode2 |= b.DoorOnDemandMode[size_t(k)] == 2;
    }
    // Opening is allowed while standing, or at any speed when the door brake is off.
    bool allowed = b.Naped.Speed == 0 || !b.DoorBrake;
    // Once DemandActive is set, the open key does nothing more until the close key clears it.
    if (keys.Down(act::SensorOpen) && allowed && anyDemand && !DemandActive) {
        DemandActive = true;
        if (HasExchange(p)) {
            std::array<bool, kDoors + 1> chosen{};
            for (int k = 1; k <= kDoors; ++k)
                if (b.DoorOnDemand[size_t(k)]) chosen[size_t(k)] = Random(100) % 2 == 0;
            b.Pulpit.LampCG = 1;
            // Doors beyond the bus's DoorCount are never opened, even when chosen.
            for (int k = 1; k <= kDoors && k <= b.DoorCount; ++k) {
                if (!chosen[size_t(k)]) continue;
                b.Pulpit.DoorRequest[size_t(k)] = 1;
                b.Doors[size_t(k)].Otworz();
                Doors->DoorOpen[size_t(k)] = true;
                // An opening wins over every close still waiting for its bell.
                Doors->DoorClosePending[size_t(k)] = false;
                Doors->AllDoorsClosePending[size_t(k)] = false;
                DemandClosePending[size_t(k)] = false;
                if (Sound && Sounds) Sound->PlaySample(Sounds->DoorKOpen[size_t(k)]);
            }
        }
    }
    bool closeKey = keys.Down(act::SensorClose);
    if (closeKey && DemandActive) {
        b.Pulpit.LampCG = 0;
        if (HasExchange(p)) {
            if (mode2 && EnableTimer5) EnableTimer5(true);
            if (mode1 && OpenDoors() > 0) {
                // Open mode-1 doors are marked for closing, last door first; the close itself
                // happens in the loop below.
                for (int k = kDoors; k >= 1; --k) {
                    if (!Doors->DoorOpen[size_t(k)] || b.DoorOnDemandMode[size_t(k)] != 1) continue;
                    DemandClosePending[size_t(k)] = true;
                    b.Pulpit.DoorRequest[size_t(k)] = 0;
                    if (b.Doors[size_t(k)].Czujnik == 1 && Sound && Sounds)
                        Sound->PlaySample(Sounds->Dzwonek[size_t(k)]);
                }
            }
        }
        DemandActive = false;
    }
    // Pending closes are not processed in a frame where the close key is down.
    if (closeKey) return;
    for (int k = 1; k <= kDoors; ++k) {
        if (!DemandClosePending[size_t(k)]) continue;
        bool bell =
            Sound && Sounds && Sound->SampleIsActive(Sounds->Dzwonek[size_t(k)]) == ChannelState::Playing;
        // A door whose Czujnik is 1 stays open while its bell is playing; other doors close at
        // once.
        if (bell && b.Doors[size_t(k)].Czujnik == 1) continue;
        b.Doors[size_t(k)].Zasun();
        if (Sound && Sounds) Sound->PlaySample(Sounds->DoorKClose[size_t(k)]);
        DemandClosePending[size_t(k)] = false;
    }
}

void StopService::Timer5Tick() {
    const TRoutePointRec* p = City ? City->CurrentRoutePoint() : nullptr;
    if (HasExchange(p) && Bus && Doors) {
        // Decided on the passengers, not on the counters' texts: "X" or a
        // waiting crowd the full bus cannot take never reads "0".
        bool done = !Exchanging || (ToGetOff <= 0 && (ToGetOn <= 0 || Full()));
        // The timer keeps running until nobody is left to get off and either nobody waits or the
        // bus is full.
        if (!done) return;
        DemandActive = false;
        if (OpenDoors() > 0) {
            tbusz& b = *Bus;
            for (int k = kDoors; k >= 1; --k) {
                if (!Doors->DoorOpen[size_t(k)] || b.DoorOnDemandMode[size_t(k)] != 2) continue;
                b.Pulpit.DoorRequest[size_t(k)] = 0;
                DemandClosePending[size_t(k)] = true;
                if (b.Doors[size_t(k)].Czujnik == 1 && Sound && Sounds)
                    Sound->PlaySample(Sounds->Dzwonek[size_t(k)]);
            }
        }
    } else {
        DemandActive = false;
    }
    if (EnableTimer5) EnableTimer5(false);
}

void StopService::RequestStopChime() {
    const TRoutePointRec* p = City ? City->CurrentRoutePoint() : nullptr;
    const TStopRec* s = City ? City->CurrentStop() : nullptr;
    if (!p || !s || !Bus || !p->IsRequest) return;
    // The bus's X is negated to match the stop's coordinates, as InZone does.
    double dx = -Bus->PosX - s->X, dy = Bus->PosY - s->Y;
    double d2 = dx * dx + dy * dy;
    // The chime fires only within a ring of squared distance strictly between 800 and 900, about
    // 28.3 to 30 units away; a squared distance of 850 chimes, while 800 does not.
    if (d2 <= 800 || d2 >= 900) return;
    if (Random(2) == 0)
        Bus->Pulpit.LampD3Z = 1;
    else
        Bus->Pulpit.LampD4Z = 1;
    // The chime sounds whatever the Mute setting.
    if (Sound && Sounds) Sound->PlaySample(Sounds->Var);
}

} // namespace zw
