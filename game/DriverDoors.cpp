// The door keys: passenger doors with their sensors and pending closes, all
// doors, the driver's door, the door states and the door brake, everybody
// off, random failure and repair.
#include "game/DriverControls.h"

#include "bus/tbusz.h"
#include "game/GameSounds.h"
#include "platform/scene/Hud.h"
#include "platform/sound/SoundSystem.h"
#include "util/Random.h"

namespace zw {

namespace {
// Asks by sample rather than channel, so it sees the bell whichever call started it. With no sound
// system it reads as not playing.
bool BellPlaying(SoundSystem* sound, SampleHandle bell) {
    return sound && sound->SampleIsActive(bell) == ChannelState::Playing;
}
} // namespace

// A press at an open door with its request set withdraws the request and queues a close, ringing
// for sensor 1 or 2; only sensor 2's channel is kept, so the close can cut it. Any other press
// sets the request and opens the door.
void DriverControls::RequestDoor(int k) {
    tbusz& b = *bus_;
    tdrzwi& d = b.Doors[size_t(k)];
    uint8_t& request = b.Pulpit.DoorRequest[size_t(k)];
    if (DoorOpen[size_t(k)] && request) {
        request = 0;
        if (d.Czujnik == 1) Play(sounds->Dzwonek[size_t(k)]);
        if (d.Czujnik == 2) BellChannel = Play(sounds->Dzwonek[size_t(k)]);
        DoorClosePending[size_t(k)] = true;
        return;
    }
    request = 1;
    d.Otworz();
    Play(sounds->DoorKOpen[size_t(k)]);
    // An opening wins over every close still waiting for its bell.
    DoorClosePending[size_t(k)] = false;
    AllDoorsClosePending[size_t(k)] = false;
    if (links.DoorOpened) links.DoorOpened(k);
}

// Clears both pending flags, so neither queue closes this door again.
void DriverControls::CloseDoor(int k) {
    DoorClosePending[size_t(k)] = false;
    AllDoorsClosePending[size_t(k)] = false;
    bus_->Doors[size_t(k)].Zasun();
    Play(sounds->DoorKClose[size_t(k)]);
}

void DriverControls::PassengerDoors(bool allowed) {
    tbusz& b = *bus_;
    // Covers only the doors the bus has, up to 4. Door k uses action Door1+k-1, e.g. door 3 is
    // action 17.
    for (int k = 1; k <= kDoors && k <= b.DoorCount; ++k) {
        int action = act::Door1 + k - 1;
        bool down = keys_.Down(action);
        b.Pulpit.DoorKey[size_t(k)] = down;
        // Pressed is called first, so the latch tracks the key even when doors are not allowed.
        if (Pressed(action) && allowed) RequestDoor(k);
        // A queued close acts only after the key is released and only while the door is still
        // open; otherwise it stays queued.
        if (down || !DoorClosePending[size_t(k)] || !DoorOpen[size_t(k)]) continue;
        // Sensor 1 waits for the warning bell, 2 cuts it short; any other
        // value closes at once, as 0 does.
        switch (b.Doors[size_t(k)].Czujnik) {
        case 1:
            if (!BellPlaying(sound, sounds->Dzwonek[size_t(k)])) CloseDoor(k);
            break;
        case 2:
            if (sound) sound->ChannelStop(BellChannel);
            CloseDoor(k);
            break;
        default: CloseDoor(k); break;
        }
    }
}

void DriverControls::AllDoorsKey(bool allowed) {
    tbusz& b = *bus_;
    if (Pressed(act::AllDoors) && allowed) {
        bool anyRequest = false;
        for (int k = 1; k <= kDoors; ++k) anyRequest |= b.Pulpit.DoorRequest[size_t(k)] != 0;
        if (anyRequest) {
            // Closes run from door 4 down, for open doors only. A sensor 1 door rings first, and
            // the loop below closes it when the bell ends.
            for (int k = kDoors; k >= 1; --k) {
                if (!DoorOpen[size_t(k)]) continue;
                b.Pulpit.DoorRequest[size_t(k)] = 0;
                AllDoorsClosePending[size_t(k)] = true;
                if (b.Doors[size_t(k)].Czujnik == 1) Play(sounds->Dzwonek[size_t(k)]);
            }
        } else {
            // With no request set, every door is requested and marked open at once with its HUD
            // picture, so this frame's OpenDoorCount already counts it.
            for (int k = 1; k <= b.DoorCount && k <= kDoors; ++k) {
                RequestDoor(k);
                DoorOpen[size_t(k)] = true;
                Show(rig.dr[size_t(k)], rig.hudLibrary, "d_op");
                shownDoor_[size_t(k)] = 1;
            }
        }
    }
    // Closes queued doors each frame, except sensor 1 doors whose bell is still playing.
    for (int k = 1; k <= kDoors; ++k) {
        if (!AllDoorsClosePending[size_t(k)]) continue;
        if (b.Doors[size_t(k)].Czujnik != 1 || !BellPlaying(sound, sounds->Dzwonek[size_t(k)])) CloseDoor(k);
    }
}

void DriverControls::DriverDoorKey() {
    tbusz& b = *bus_;
    if (!b.HasDriverDoor) return;
    b.Pulpit.DriverDoorKey = keys_.Down(act::DriverDoor);
    if (!Pressed(act::DriverDoor)) return;
    tdrzwi& d = b.Doors[0];
    // Door 0 is the driver's. Opening or open closes it, and any other state opens it.
    if (d.Stan == tdrzwi::Opening || d.Stan == tdrzwi::Open) {
        d.Zasun();
        Play(sounds->DoorClose);
    } else {
        d.Otworz();
        Play(sounds->DoorOpen);
    }
}

void DriverControls::DoorStates() {
    tbusz& b = *bus_;
    for (int k = 1; k <= kDoors; ++k) {
        const tdrzwi& d = b.Doors[size_t(k)];
        // A door counts open while either leaf angle is nonzero. The picture changes only on a
        // change of state, and shownDoor_ starting at -1 forces the first one.
        bool open = d.RightAngle != 0 || d.LeftAngle != 0;
        DoorOpen[size_t(k)] = open;
        if (shownDoor_[size_t(k)] != int8_t(open)) {
            Show(rig.dr[size_t(k)], rig.hudLibrary, open ? "d_op" : "d_cl");
            shownDoor_[size_t(k)] = int8_t(open);
        }
        b.Pulpit.DoorOpen[size_t(k)] = open;
    }
}

// With a door open, the door brake forces Brake 1.01 and the lights. Otherwise the parking brake
// keeps the lights on, and with no brake key held they go off.
void DriverControls::DoorBrakeStep() {
    tbusz& b = *bus_;
    if (!AnyDoorOpen) return;
    if (b.DoorBrake) {
        b.BrakeLights = true;
        b.Naped.Brake = 1.01f;
    } else if (ParkingBrake) {
        b.BrakeLights = true;
    } else if (!keys_.Down(act::Brake) && !keys_.Down(act::StrongBrake)) {
        b.BrakeLights = false;
    }
}

void DriverControls::EverybodyOffKey() {
    // One press starts the alighting, and only at an open door: a held key
    // must not restart the count every frame.
    if (!Pressed(act::EverybodyOff) || !AnyDoorOpen) return;
    bus_->BrakeLights = true;
    if (links.EverybodyOff) links.EverybodyOff();
}

void DriverControls::FailureKey() {
    // Acts on every frame the key is held, since it checks Down, not Pressed.
    if (!keys_.Down(act::Failure)) return;
    // One leaf of a random door gets speed 0, and a running engine is stopped when Random(3)
    // returns 0.
    tdrzwi& d = bus_->Doors[size_t(Random(4))];
    if (Random(2) == 0) d.LeftSpeed = 0;
    else d.RightSpeed = 0;
    if (Random(3) == 0 && bus_->Naped.EngineOn) StopEngine(true);
}

void DriverControls::RepairKey() {
    if (!keys_.Down(act::Repair)) return;
    tbusz& b = *bus_;
    // Restores the leaf speeds kept in loadedSpeeds_, driver door 0 included, up to its 8 slots,
    // then drops to neutral.
    for (int k = 0; k <= b.DoorCount && k < int(loadedSpeeds_.size()); ++k) {
        b.Doors[size_t(k)].LeftSpeed = loadedSpeeds_[size_t(k)][0];
        b.Doors[size_t(k)].RightSpeed = loadedSpeeds_[size_t(k)][1];
    }
    b.Naped.Gear = 0;
}

} // namespace zw
