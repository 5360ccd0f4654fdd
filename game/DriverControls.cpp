// HandleKeys in its order, and the driving keys: pedals, steering and its
// return, indicators, joystick mode, gears, engine, parking brake, lights,
// body lift and kneel.
#include "game/DriverControls.h"

#include "bus/tbusz.h"
#include "game/GameSounds.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/Hud.h"
#include "platform/scene/Shapes.h"
#include "platform/sound/SoundSystem.h"
#include "platform/window/InputState.h"
#include "platform/window/VirtualKeys.h"
#include "shell/TSettingsRec.h"

#include <algorithm>
#include <cmath>

namespace zw {

// Reads every action's key with PeekKeyDown, so several actions bound to one code all see it down.
// An action with code 0 is unbound and never down. Slot 0 of down_ is never written and stays
// false.
void ActionSnapshot::Poll(InputState& input, const TControls& controls) {
    bool wheelForward = false, wheelBackward = false;
    for (int a = 1; a <= kKeyActions; ++a) {
        int code = controls.Klawisze[size_t(a)];
        bool down = code != 0 && input.PeekKeyDown(code);
        down_[size_t(a)] = down;
        // Wheel codes are only noted here. They are consumed after the loop, once per notch, so
        // every action sharing the code has already seen it down.
        wheelForward |= down && code == vk::WheelForward;
        wheelBackward |= down && code == vk::WheelBackward;
    }
    // A wheel notch is reported once, whichever actions share its code.
    if (wheelForward) input.IsKeyDown(vk::WheelForward);
    if (wheelBackward) input.IsKeyDown(vk::WheelBackward);
}

// Works as an edge detector: true only on the first frame the action is down, and the latch clears
// on any call that finds the key up. A release that falls between calls leaves the latch set, so
// the next press then returns false.
bool DriverControls::Pressed(int action) {
    bool& latch = PressLatch[size_t(action)];
    if (!keys_.Down(action)) {
        latch = false;
        return false;
    }
    if (latch) return false;
    latch = true;
    return true;
}

// With sound muted or no sound system, nothing plays and a default-constructed handle is returned.
ChannelHandle DriverControls::Play(SampleHandle s) {
    if (settings->Sound.Mute || !sound) return {};
    return sound->PlaySample(s);
}

// Swaps the sprite's material by name. A missing sprite or library makes the call do nothing, so
// HUD items left null in the rig are skipped.
void DriverControls::Show(HudSpriteNode* sprite, MaterialLibrary* lib, const char* material) {
    if (sprite && lib) sprite->UseLibMaterial(lib, material);
}

// The keys are polled even with no bus, so Keys() stays current. Every later step assumes bus_ is
// set. AnyDoorOpen is recounted only near the end, so the pedals and the passenger door keys see
// the previous frame's door state.
void DriverControls::HandleKeys(double deltaTime) {
    if (!settings || !controls || !input) return;
    keys_.Poll(*input, *controls);
    if (!bus_) return;
    tbusz& b = *bus_;
    tnaped& n = b.Naped;
    // Cleared each frame. The pedals, the parking brake and the door brake below set it again.
    b.BrakeLights = false;
    Needles();
    if (settings->Game.Joystick) JoystickMode();
    else KeyboardMode(deltaTime);

    Looks();
    // The bell starts only when its channel is not playing, so a held key does not stack copies.
    if (keys_.Down(act::Bell) && sound && sound->ChannelIsActive(BellChannel) != ChannelState::Playing)
        BellChannel = Play(sounds->Dzwonek[1]);
    Gears();
    if (Pressed(act::Interior) && links.InteriorPart) links.InteriorPart();
    DriverDoorKey();
    if (Pressed(act::CabinDoorVariant)) {
        // Alternates between variants 1 and 2. From the initial 0, the first press gives 1.
        CabinVariant = CabinVariant == 1 ? 2 : 1;
        b.UstawKabine(CabinVariant);
    }

    // Doors may be worked when Speed is exactly 0, or at any speed on a bus without the door
    // brake.
    bool doorsAllowed = n.Speed == 0 || !b.DoorBrake;
    PassengerDoors(doorsAllowed);

    ParkingBrakeKey();
    // Runs after the pedal or stick step, so an applied parking brake wins over whatever they set
    // this frame.
    if (ParkingBrake) {
        b.BrakeLights = true;
        n.Brake = std::max(n.Brake, 1.0f); // whatever the pedals or the stick said
    }
    if (links.SensorDoors) links.SensorDoors(keys_);
    n.Clutch = keys_.Down(act::Clutch);
    if (keys_.Down(act::Refuel) && links.Refuel) links.Refuel();

    DoorStates();

    AllDoorsKey(doorsAllowed);
    LightsKey();
    LiftAndKneel(deltaTime);
    EngineKey();

    // Counted from DoorOpen as DoorStates and AllDoorsKey left it this frame. DoorBrakeStep and
    // EverybodyOffKey need this fresh count.
    OpenDoorCount = 0;
    for (int k = 1; k <= kDoors; ++k) OpenDoorCount += DoorOpen[size_t(k)] ? 1 : 0;
    AnyDoorOpen = OpenDoorCount > 0;
    DoorBrakeStep();
    EverybodyOffKey();
    if (links.StopService) links.StopService();

    CameraKeys();
    if (links.MusicKeys) links.MusicKeys(keys_);
    if (keys_.Down(act::CabinView)) {
        UseCamera(rig.CabinCamera);
        ResetCabinView();
    }
    FailureKey();
    RepairKey();
    if (keys_.Down(act::Camera3)) UseCamera(rig.GLCamera3);
    if (keys_.Down(act::StopCamera)) UseCamera(rig.GLCamera4);
    if (keys_.Down(act::ChaseCamera)) UseCamera(rig.GLCamera1);
    WindowKeys();
    if (links.ConsoleKeys) links.ConsoleKeys(keys_);
}

void DriverControls::Needles() {
    const tnaped& n = bus_->Naped;
    // The speed needle turns from 130 by 8 per unit of Speed, e.g. Speed 5 gives 90, and a
    // negative speed rests it at 130. The RPM needle gives 100 - 0.07*RPM, e.g. RPM 1000 gives 30.
    if (rig.sk1) rig.sk1->SetRotation(n.Speed < 0 ? 130.0f : 130.0f - 8.0f * n.Speed);
    if (rig.sk9) rig.sk9->SetRotation(100.0f - 0.07f * n.RPM);
}

// ---- Keyboard mode.

void DriverControls::KeyboardMode(double dt) {
    tbusz& b = *bus_;
    bool steered = false;
    // With the modifier held, the accelerator, brake and steer keys work the lift and kneel
    // instead, so pedals and steering are skipped.
    if (!keys_.Down(act::Modifier)) {
        KeyboardPedals(dt);
        steered = KeyboardSteering(dt);
    }
    if (keys_.Down(act::Horn) && sound && sound->ChannelIsActive(HornChannel) != ChannelState::Playing)
        HornChannel = Play(sounds->Klakson);
    // Centring runs only when no steer key was handled this frame and the wheel is off centre.
    if (!steered && b.Steer != 0) Centring(dt);
    IndicatorKeys();
}

void DriverControls::KeyboardPedals(double dt) {
    tbusz& b = *bus_;
    tnaped& n = b.Naped;
    // An open door on a bus with the door brake blocks the accelerator and keeps the brake from
    // being released.
    bool doorHold = AnyDoorOpen && b.DoorBrake;
    bool mouse = settings->Game.MouseControl;
    float fdt = float(dt);
    // The throttle rises by AccPedalSens/10 per second, e.g. sensitivity 5 at dt 0.02 adds 0.01 a
    // frame. The accelerator is ignored while KneelState is not 0.
    if (keys_.Down(act::Accelerator) && !doorHold && b.KneelState == 0) {
        if (n.Throttle >= 1) n.Throttle = 1;
        else n.Throttle += float(settings->Game.AccPedalSens) / 10.0f * fdt;
    }
    if (keys_.Down(act::Brake)) {
        BrakeKeyUsed = true;
        b.BrakeLights = true;
        // The brake key first winds the throttle down at 1 per second. Only when the throttle
        // reaches 0 does it apply Brake 1.
        if (n.Throttle > 0) n.Throttle -= fdt;
        else {
            n.Throttle = 0;
            n.Brake = 1.0f;
        }
    }
    if (keys_.Down(act::StrongBrake)) {
        b.BrakeLights = true;
        if (n.Throttle > 0) n.Throttle -= 2 * fdt;
        else {
            n.Throttle = 0;
            // Gives 2 while rolling forward and 1.01 otherwise.
            n.Brake = n.Speed > 0 ? 2.0f : 1.01f;
            // Stops the engine when nearly stopped with no clutch held and no automatic shifting.
            if (n.Speed < 0.4f && !keys_.Down(act::Clutch) && !n.AutoShift && n.EngineOn) StopEngine(true);
        }
    }
    // Brake clears only when no brake key, parking brake, door hold or mouse control holds it. The
    // release sound plays once, after a brake key was used or after a brake above 1.
    if (!keys_.Down(act::Brake) && !keys_.Down(act::StrongBrake) && !ParkingBrake && !doorHold && !mouse) {
        float was = n.Brake;
        n.Brake = 0;
        if (was > 1.0f || BrakeKeyUsed) {
            BrakeKeyUsed = false;
            Play(sounds->Pff);
        }
    }
    // Without the key, the throttle falls by 5% a frame, e.g. from 1.0 to about 0.36 after 20
    // frames.
    if (!keys_.Down(act::Accelerator) && !mouse) n.Throttle *= 0.95f;
    // The pedal has its travel: braking off a nearly released accelerator
    // must not make the engine pull backwards.
    n.Throttle = std::clamp(n.Throttle, 0.0f, 1.0f);
}

// Turns at 6*Sens/10 units per second, e.g. sensitivity 10 at dt 0.02 gives 0.12 a frame. Returns
// whether a steer key was down, which holds off centring.
bool DriverControls::KeyboardSteering(double dt) {
    tbusz& b = *bus_;
    double rate = dt * 6 * settings->Game.SteeringWheelSens / 10;
    bool steered = false;
    if (keys_.Down(act::SteerLeft)) {
        if (b.Steer > -10) {
            b.Steer -= rate;
            if (b.Steer > 0) b.Steer -= rate; // the wheel comes back twice as fast
        }
        CancelCheck(-1);
        steered = true;
    }
    // The step may overshoot by one rate, e.g. -9.95 - 0.12 = -10.07, so the result is held to
    // -10.
    if (b.Steer < -10) b.Steer = -10;
    if (keys_.Down(act::SteerRight)) {
        if (b.Steer < 10) {
            b.Steer += rate;
            if (b.Steer < 0) b.Steer += rate;
        }
        CancelCheck(1);
        steered = true;
    }
    if (b.Steer > 10) b.Steer = 10;
    return steered;
}

void DriverControls::Centring(double dt) {
    tbusz& b = *bus_;
    if (settings->Game.WheelAutoCenter) {
        // Centring speed grows with road speed at 9/8 * |Speed| per second, so at a standstill
        // auto-centre does not move the wheel.
        double step = dt * 9 * std::fabs(double(b.Naped.Speed)) / 8;
        // Towards 0, never past it.
        if (b.Steer > 0) b.Steer = std::max(0.0, b.Steer - step);
        else b.Steer = std::min(0.0, b.Steer + step);
    }
    CancelCheck(0);
    // The dead band snaps |Steer| below 0.7 to 0, which ends centring, since KeyboardMode only
    // centres while Steer is not 0.
    if (b.Steer > -0.7 && b.Steer < 0.7) b.Steer = 0;
}

// Re-arms only beyond 1.5 while centring or steering against the wheel's side, then cancels inside
// ±1.5 unless hazards (3) are lit. E.g. steering right to 3 with the right key does not re-arm; on
// release, centring sees 3 and re-arms; below 1.5 the indicator goes off.
void DriverControls::CancelCheck(int side) {
    double s = bus_->Steer;
    if ((side <= 0 && s > 1.5) || (side >= 0 && s < -1.5)) IndicatorCancelled = false;
    if (s > -1.5 && s < 1.5 && !IndicatorCancelled && settings->Game.BlinkerAutoOff && bus_->Indicator != 3)
        CancelIndicator();
}

// Setting IndicatorCancelled makes the cancel happen once per turn. Migaj is called after
// Indicator changes.
void DriverControls::CancelIndicator() {
    bus_->Indicator = 0;
    Show(rig.hud_ki, rig.hudLibrary, "ki_0");
    IndicatorCancelled = true;
    bus_->Migaj();
}

// Indicator codes are 2 for left, 1 for right, 3 for hazards and 0 for off. The hazard press goes
// to 3 only from 0; from a lit side it switches off.
void DriverControls::IndicatorKeys() {
    tbusz& b = *bus_;
    auto indicate = [&](int side) {
        // A side already lit is left alone, so a held key does not keep restarting the blink.
        if (b.Indicator == side) return;
        if (blinkTimer) *blinkTimer = 0;
        b.Indicator = side;
        b.Migaj();
    };
    if (keys_.Down(act::LeftIndicator)) indicate(2);
    if (keys_.Down(act::RightIndicator)) indicate(1);
    if (Pressed(act::Hazard)) {
        b.Indicator = b.Indicator == 0 ? 3 : 0;
        Show(rig.hud_ki, rig.hudLibrary, "ki_0");
        b.Migaj();
    }
}

// ---- Joystick mode.

bool DriverControls::JoyButton(int entry) const {
    int button = controls->JoyButtons[size_t(entry)];
    if (button < 0 || button > 7) return false;
    return (input->Joystick().buttons >> button) & 1u;
}

void DriverControls::JoystickMode() {
    tbusz& b = *bus_;
    tnaped& n = b.Naped;
    const JoystickState& joy = input->Joystick();
    int dzX = controls->JoyDeadZoneX, dzY = controls->JoyDeadZoneY;
    // Pedals are rebuilt from the stick each frame, scaled past the dead zone by 1/100, e.g. y -60
    // with dead zone 10 gives throttle 0.5.
    n.Throttle = 0;
    n.Brake = 0;
    if (joy.y < -dzY && !(AnyDoorOpen && b.DoorBrake) && b.KneelState == 0)
        n.Throttle = float(-joy.y - dzY) / 100.0f;
    if (joy.y > dzY) n.Brake = float(joy.y - dzY) / 100.0f;
    b.BrakeLights = true;
    b.Steer = 0;
    // Steer is the stick's travel past the dead zone times 0.1, e.g. x 60 with dead zone 10 gives
    // 5.
    if (joy.x < -dzX) b.Steer = (joy.x + dzX) * 0.1;
    if (joy.x > dzX) b.Steer = (joy.x - dzX) * 0.1;
    // The keyboard's cancel rule: hazard lights stay, and the indicators are
    // blinked by the frame's blink step, not by every steered frame.
    if (b.Steer > -1.5 && b.Steer < 1.5) {
        if (!IndicatorCancelled && settings->Game.BlinkerAutoOff && b.Indicator != 3) CancelIndicator();
    } else {
        IndicatorCancelled = false;
    }
    if (JoyButton(1) && sound && sound->ChannelIsActive(HornChannel) != ChannelState::Playing)
        HornChannel = Play(sounds->Klakson);
    auto indicate = [&](int side) {
        if (b.Indicator == side) return;
        b.Indicator = side;
        if (blinkTimer) *blinkTimer = 0;
        Show(rig.hud_ki, rig.hudLibrary, "ki_0");
        b.Migaj();
    };
    if (JoyButton(3)) indicate(1);
    if (JoyButton(4)) indicate(2);
    bool hazard = JoyButton(2);
    // Hazards toggle on the button's rising edge, tracked by joyHazardLatch_ because buttons are
    // not key actions.
    if (hazard && !joyHazardLatch_) {
        b.Indicator = b.Indicator == 0 ? 3 : 0;
        if (b.Indicator == 0) Show(rig.hud_ki, rig.hudLibrary, "ki_0");
        b.Migaj();
    }
    joyHazardLatch_ = hazard;
}

// ---- Gears, parking brake, engine, lights, lift.

void DriverControls::Gears() {
    // A shift takes two presses: the first saves the gear and drops to neutral, and the second
    // restores it and shifts once. E.g. in gear 3, GearUp gives 0, then a second GearUp restores 3
    // and calls ShiftUp.
    tnaped& n = bus_->Naped;
    auto shift = [&](bool up) {
        if (!NeutralHeld) {
            SavedGear = n.Gear;
            n.Gear = 0;
            NeutralHeld = true;
            return;
        }
        n.Gear = SavedGear;
        if (up) n.ShiftUp();
        else n.ShiftDown();
        // Reverse engaged while rolling forward would stop the bus dead.
        if (n.Gear < 0 && n.Speed > 0.5f) n.Gear = 0;
        NeutralHeld = false;
    };
    if (Pressed(act::GearUp)) shift(true);
    if (Pressed(act::GearDown)) shift(false);
    // Forces gear 0 every frame the key is held, without touching NeutralHeld or SavedGear.
    if (keys_.Down(act::Neutral)) n.Gear = 0;
}

// Toggles on a press. Releasing clears Brake and both lamps. Applying sets Brake 1 and the lamp,
// and HandleKeys keeps Brake at least 1 while it stays on.
void DriverControls::ParkingBrakeKey() {
    if (!Pressed(act::ParkingBrake)) return;
    tbusz& b = *bus_;
    if (ParkingBrake) {
        if (sound) sound->PlaySample(sounds->Pff); // heard even when muted
        b.Naped.Brake = 0;
        ParkingBrake = false;
        b.Pulpit.LampKonST = 0;
        b.Pulpit.LampHP = 0;
    } else {
        ParkingBrake = true;
        b.Naped.Brake = 1.0f;
        b.Pulpit.LampHP = 1;
    }
}

void DriverControls::StopEngine(bool playStopSound) {
    if (!bus_) return;
    bus_->Naped.EngineOn = false;
    Show(rig.eng, rig.engineLibrary, "eng2");
    if (playStopSound) Play(sounds->Stop);
    // The engine loop channel is paused here and played again by EngineKey once the starter
    // finishes.
    if (sound && engineChannel) sound->ChannelPause(*engineChannel);
}

// The key must be held through the whole starter sample. With no sound system, the engine starts
// on the press's own frame. A press with the engine running stops it instead.
void DriverControls::EngineKey() {
    tbusz& b = *bus_;
    tnaped& n = b.Naped;
    bool down = keys_.Down(act::Engine);
    b.Pulpit.StarterKey = down;
    if (Pressed(act::Engine)) {
        if (n.EngineOn) {
            StopEngine(true);
        } else {
            StarterChannel = Play(sounds->Start);
            StarterArmed = true;
        }
    }
    if (!down) {
        // Released before the starter finished: the engine stays off.
        if (sound) sound->ChannelStop(StarterChannel);
        StarterArmed = false;
        return;
    }
    if (StarterArmed && (!sound || sound->ChannelIsActive(StarterChannel) != ChannelState::Playing)) {
        StarterArmed = false;
        if (links.EngineStarted) links.EngineStarted();
        Show(rig.eng, rig.engineLibrary, "eng1");
        n.EngineOn = true;
        if (sound && engineChannel) sound->ChannelPlay(*engineChannel, false);
    }
}

void DriverControls::LightsKey() {
    if (!Pressed(act::Lights)) return;
    bus_->PrzelaczSwiatla();
    // The HUD follows the front light pool's visibility after the toggle; with no pool it shows
    // off.
    bool on = bus_->LightPoolFront && bus_->LightPoolFront->Visible();
    Show(rig.hud_mi, rig.hudLibrary, on ? "mi_1" : "mi_0");
}

void DriverControls::LiftAndKneel(double dt) {
    tbusz& b = *bus_;
    if (!keys_.Down(act::Modifier) || !b.CanLift) return;
    // Body, trailer and bellows move 0.05 per second within -0.1..0.1, e.g. two seconds of raise
    // from 0 reaches 0.1.
    float step = float(dt * 0.1 / 2);
    SceneNode* const lifted[] = {b.BodyNode, b.TrailerBody, b.BellowsModel};
    for (SceneNode* node : lifted) {
        if (!node) continue;
        float z = node->Position().z;
        if (keys_.Down(act::Accelerator) && z < 0.1f) node->SetZ(std::min(z + step, 0.1f));
        if (keys_.Down(act::Brake) && z > -0.1f) node->SetZ(std::max(z - step, -0.1f));
    }
    // Kneeling is possible only at a standstill. A steer key from level (0) starts a kneel to that
    // side (-1 or 1), and from -3 or 3 it starts the return (-2 or 2).
    if (b.Naped.Speed != 0) return;
    if (keys_.Down(act::SteerLeft)) {
        if (b.KneelState == 0) b.KneelState = -1, Show(rig.hud_przykl, rig.hudLibrary, "p_1");
        else if (b.KneelState == -3) b.KneelState = -2, Show(rig.hud_przykl, rig.hudLibrary, "p_0");
    }
    if (keys_.Down(act::SteerRight)) {
        if (b.KneelState == 0) b.KneelState = 1, Show(rig.hud_przykl, rig.hudLibrary, "p_1");
        else if (b.KneelState == 3) b.KneelState = 2, Show(rig.hud_przykl, rig.hudLibrary, "p_0");
    }
}

} // namespace zw
