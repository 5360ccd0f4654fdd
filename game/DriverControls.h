#pragma once
// The driver's controls: once per frame HandleKeys turns the key table's
// actions, the joystick and the mouse into the state of the player's bus,
// switches the views, and hands the music, console and stop-service keys to
// their own classes through DriverLinks. The state members carry the names
// the rest of the game knows them by.
#include "game/ControlsFile.h"
#include "platform/sound/SoundTypes.h"

#include <array>
#include <cstdint>
#include <functional>

namespace zw {

class CameraNode;
class FullScreenViewer;
class HudSpriteNode;
class InputState;
class JsonWriter;
class MaterialLibrary;
class Scene;
class SoundSystem;
class tbusz;
struct GameSounds;
struct TSettingsRec;

// The actions of the key table, by their number in Klawisze.
namespace act {
constexpr int Accelerator = 1, Brake = 2, SteerLeft = 3, SteerRight = 4, Horn = 5, LeftIndicator = 6,
              RightIndicator = 7, Hazard = 8, Bell = 11, GearUp = 12, Neutral = 13, GearDown = 14, Door1 = 15,
              AllDoors = 19, Lights = 20, Modifier = 21, ChaseCloser = 22, ChaseFarther = 23, FocalUp = 24,
              FocalDown = 25, MusicFirst = 28, MusicLast = 31, CabinView = 32, Failure = 34, Camera3 = 35,
              StopCamera = 36, ChaseCamera = 37, Minimise = 38, Restore = 39, ConsoleFirst = 40, ConsoleLast = 47,
              DriverDoor = 48, Engine = 49, LookOutLeft = 50, LookOutRight = 51, LookInLeft = 52, LookInRight = 53,
              CabinDoorVariant = 55, SensorOpen = 56, SensorClose = 57, Refuel = 58, Interior = 59,
              EverybodyOff = 60, ParkingBrake = 61, StrongBrake = 62, Repair = 63, Clutch = 64;
}

// The 64 actions' keys as polled once at the top of a frame: every reader of
// the frame sees the same keys, and a wheel code acts once per notch.
class ActionSnapshot {
public:
    void Poll(InputState& input, const TControls& controls);
    bool Down(int action) const { return action >= 1 && action <= kKeyActions && down_[size_t(action)]; }
    void Set(int action, bool down) {
        if (action >= 1 && action <= kKeyActions) down_[size_t(action)] = down;
    }

private:
    std::array<bool, kKeyActions + 1> down_{};
};

// Where the controls reach other parts of the game; each one is set by the
// game window and may stay empty (the key then does nothing there).
struct DriverLinks {
    std::function<void(const ActionSnapshot&)> MusicKeys;   // actions 28 to 31
    std::function<void(const ActionSnapshot&)> ConsoleKeys; // actions 40 to 47
    std::function<void(const ActionSnapshot&)> SensorDoors; // actions 56, 57
    std::function<void()> EverybodyOff;                     // action 60's service
    std::function<void()> StopService;                      // the stop service after the door states
    std::function<void(int door)> DoorOpened;               // any opening of door 1..4 (pending closes go)
    std::function<void()> EngineStarted;                    // the fuel timer
    std::function<void()> Refuel;                           // action 58: the refuelling timer
    std::function<void()> InteriorPart;                     // action 59: the interior part's timer
};

// The game window's views and HUD items the controls switch.
struct DriverRig {
    Scene* scene = nullptr; // its camera is the viewer's current camera
    FullScreenViewer* viewer = nullptr;
    CameraNode *CabinCamera = nullptr, *GLCamera1 = nullptr, *GLCamera3 = nullptr, *GLCamera4 = nullptr,
               *cam_d_l = nullptr, *cam_d_r = nullptr, *cam_l_l = nullptr, *cam_l_r = nullptr;
    HudSpriteNode *sk1 = nullptr, *sk9 = nullptr, *eng = nullptr, *hud_ki = nullptr, *hud_mi = nullptr,
                  *hud_przykl = nullptr;
    std::array<HudSpriteNode*, 5> dr{}; // [1..4]
    MaterialLibrary* hudLibrary = nullptr; // GLMaterialLibrary2: d_op, ki_0, mi_1, p_1 ...
    MaterialLibrary* engineLibrary = nullptr; // EnMatLib: eng1, eng2
};

class DriverControls {
public:
    static constexpr int kDoors = 4;
    static constexpr float kChaseMinHeight = 2; // the chase camera stays this far above its mount

    // Set by the game window before the first frame.
    const TSettingsRec* settings = nullptr;
    const TControls* controls = nullptr;
    InputState* input = nullptr;
    SoundSystem* sound = nullptr;
    const GameSounds* sounds = nullptr;
    ChannelHandle* engineChannel = nullptr;
    double* blinkTimer = nullptr; // the game window's BlinkTimer
    int MouseCentreX = 0, MouseCentreY = 0;
    float MouseScaleX = 0, MouseScaleY = 0;
    DriverRig rig;
    DriverLinks links;

    // The player's bus: the cameras move onto it and its loaded door speeds
    // are kept for repairs.
    void AttachBus(tbusz* bus);
    tbusz* Bus() const { return bus_; }

    // One frame of the controls (the exit and Pause keys are the window's).
    void HandleKeys(double deltaTime);
    const ActionSnapshot& Keys() const { return keys_; }

    // Mouse, from the viewer's and the game window's events.
    void FormMouseWheel(int delta);
    void GLFullScreenViewer1MouseWheel(int delta);
    void GLFullScreenViewer1MouseDown(int x, int y);
    void GLFullScreenViewer1MouseMove(int x, int y, uint32_t shift);

    // Every engine stop (stall, failure, empty tank) goes through here.
    void StopEngine(bool playStopSound);
    // The cabin camera's view from the driver's seat (action 32, start-up).
    void ResetCabinView();

    // Seeing inside a run.
    void TraceFields(JsonWriter& w) const;
    void DumpState(JsonWriter& w) const;

    // The Part's state.
    int16_t SavedGear = 0;
    bool NeutralHeld = false, ParkingBrake = false, BrakeKeyUsed = false;
    // Set until the wheel has been turned out past 1.5: an indicator switched
    // on before a turn is not cancelled by the turn's first movement.
    bool IndicatorCancelled = true;
    std::array<bool, kDoors + 1> DoorOpen{};          // [1..4]
    bool AnyDoorOpen = false;
    int32_t OpenDoorCount = 0;
    std::array<bool, kDoors + 1> DoorClosePending{};  // [1..4], the door keys' pending closes
    std::array<bool, kDoors + 1> AllDoorsClosePending{}; // [1..4], action 19's
    CameraNode* LookSavedCamera = nullptr;
    int32_t ActiveLook = 0; // the look action held, 0 none
    ChannelHandle HornChannel, BellChannel, StarterChannel;
    bool StarterArmed = false;
    bool WindowStateLatch = false;
    int32_t CabinVariant = 0; // the last UstawKabine argument
    std::array<bool, kKeyActions + 1> PressLatch{}; // [1..64]

private:
    // Steps of HandleKeys.
    bool Pressed(int action);
    void Needles();
    void KeyboardMode(double dt);
    void KeyboardPedals(double dt);
    bool KeyboardSteering(double dt);
    void Centring(double dt);
    void IndicatorKeys();
    void JoystickMode();
    void CancelCheck(int side); // -1 steering left, +1 right, 0 centring
    void CancelIndicator();
    void Gears();
    void PassengerDoors(bool allowed);
    void RequestDoor(int k);
    void CloseDoor(int k);
    void DriverDoorKey();
    void ParkingBrakeKey();
    void DoorStates();
    void AllDoorsKey(bool allowed);
    void LiftAndKneel(double dt);
    void EngineKey();
    void DoorBrakeStep();
    void EverybodyOffKey();
    void CameraKeys();
    void Looks();
    void FailureKey();
    void RepairKey();
    void WindowKeys();
    void LightsKey();
    // Helpers.
    ChannelHandle Play(SampleHandle s);
    void Show(HudSpriteNode* sprite, MaterialLibrary* lib, const char* material);
    void UseCamera(CameraNode* c);
    void LimitChaseCamera();
    bool JoyButton(int entry) const;

    tbusz* bus_ = nullptr;
    ActionSnapshot keys_;
    int lastMouseX_ = 0, lastMouseY_ = 0;
    std::array<int8_t, kDoors + 1> shownDoor_{-1, -1, -1, -1, -1}; // dr_k's picture: -1 unknown, 0 closed, 1 open
    std::array<std::array<double, 2>, 8> loadedSpeeds_{}; // [door][0 left, 1 right]
    bool joyHazardLatch_ = false;
};

} // namespace zw
