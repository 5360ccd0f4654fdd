// The driver's controls per frame: HandleKeys on a bus made in memory with
// the demo's key table, keys up (the common frame) and a busy frame with
// pedals, steering and a door key held.
#include "bus/tbusz.h"
#include "game/DriverControls.h"
#include "game/GameSounds.h"
#include "platform/scene/Scene.h"
#include "platform/sound/NullSoundSystem.h"
#include "platform/window/InputState.h"
#include "shell/TSettingsRec.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// Only the nodes DriverControls uses are made here: root, body, seat and chase mount. d is
// declared last, so it is destroyed before the bus, scene, input and sounds it points to.
struct Rig {
    zw::NullSoundSystem sound;
    zw::InputState input;
    zw::TControls controls;
    zw::TSettingsRec settings;
    zw::GameSounds sounds;
    zw::Scene scene;
    zw::MaterialLibrary hud{"hud"};
    zw::tbusz bus;
    zw::DriverControls d;

    Rig() {
        if (::chdir("/tmp") != 0) std::abort(); // the drive train's object log
        // The key table comes from the test data folder, so Klawisze maps each action to the key
        // Key() sends.
        zw::WczytajKlawisze(std::string(ZW_TEST_DIR) + "/../data/joyst.bu", controls, nullptr);
        sound.Init(44100);
        // The fixed sensitivities and auto-centre or auto-off switches make every run take the
        // same paths through HandleKeys.
        settings.Game.AccPedalSens = 10;
        settings.Game.SteeringWheelSens = 10;
        settings.Game.WheelAutoCenter = true;
        settings.Game.BlinkerAutoOff = true;
        bus.BusRoot = scene.Root().Add("bus");
        bus.BodyNode = bus.BusRoot->Add("body");
        bus.DriverSeat = bus.BodyNode->Add("seat");
        bus.ChaseMount = bus.BusRoot->Add("mount");
        bus.DoorCount = 3;
        bus.DoorBrake = true;
        d.rig.scene = &scene;
        d.rig.CabinCamera = scene.Root().Add<zw::CameraNode>("CabinCamera");
        d.rig.GLCamera1 = scene.Root().Add<zw::CameraNode>("GLCamera1");
        d.rig.sk1 = scene.Root().Add<zw::HudSpriteNode>("sk1");
        d.rig.sk9 = scene.Root().Add<zw::HudSpriteNode>("sk9");
        // Only indices 1 to 4 get a door sprite, matching the 1-based door numbering; index 0 is
        // left as it is.
        for (size_t k = 1; k <= 4; ++k) d.rig.dr[k] = scene.Root().Add<zw::HudSpriteNode>("dr");
        d.rig.hudLibrary = &hud;
        scene.camera = d.rig.CabinCamera;
        d.settings = &settings;
        d.controls = &controls;
        d.input = &input;
        d.sound = &sound;
        d.sounds = &sounds;
        // AttachBus comes after every pointer on d is set, so the bus is attached to a complete
        // rig.
        d.AttachBus(&bus);
    }
    // Turns an action into the key the loaded table binds to it and applies a press or release to
    // the input state. HandleKeys reads that state on its next call.
    void Key(int action, bool down) {
        zw::InputEvent e;
        e.kind = down ? zw::InputEvent::Kind::KeyDown : zw::InputEvent::Kind::KeyUp;
        e.key = controls.Klawisze[size_t(action)];
        input.Apply(e);
    }
};

// No key has been pressed, so this times the common frame with all keys up.
void BM_HandleKeysIdle(benchmark::State& state) {
    Rig r;
    for (auto _ : state) r.d.HandleKeys(1.0 / 60);
}
BENCHMARK(BM_HandleKeysIdle);

void BM_HandleKeysDriving(benchmark::State& state) {
    Rig r;
    r.bus.Naped.Speed = 8;
    // The four keys are pressed once before timing. No release follows, so they stay held for
    // every iteration.
    for (int a : {zw::act::Accelerator, zw::act::SteerLeft, zw::act::Door1, zw::act::ChaseFarther}) r.Key(a, true);
    for (auto _ : state) {
        r.d.HandleKeys(1.0 / 60);
        // Holding SteerLeft moves Steer down. Putting it back to 5 once it passes -9 keeps the
        // value in one sweep however many iterations run.
        if (r.bus.Steer < -9) r.bus.Steer = 5;
    }
}
BENCHMARK(BM_HandleKeysDriving);

} // namespace
