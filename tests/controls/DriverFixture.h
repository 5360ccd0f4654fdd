/*
 * Builds a test world for the driver's controls in a fresh temporary folder. It loads the demo key
 * table, starts the null sound system with silent WAVs of chosen lengths, and builds cameras, HUD
 * sprites and a bus node tree in one scene. It then wires all of these into a DriverControls and
 * attaches the bus last. Tests act through Key, Press and Frame: each Frame animates the doors,
 * runs HandleKeys and advances sound by dt, so a sound's length in seconds maps to frames (a 0.5 s
 * bell lasts 25 frames at 0.02 s). TearDown returns to the old working folder and deletes the
 * temporary one.
 */
#pragma once
// The driver's controls on a bus made in memory: the demo's key table, the
// null sound system with WAV files of known lengths, a scene with the game
// window's cameras and HUD items, and a bus node tree of the bus frame.
#include "bus/tbusz.h"
#include "game/ControlsFile.h"
#include "game/DriverControls.h"
#include "game/GameSounds.h"
#include "platform/scene/Scene.h"
#include "platform/sound/NullSoundSystem.h"
#include "platform/window/InputState.h"
#include "platform/window/VirtualKeys.h"
#include "shell/TSettingsRec.h"
#include "util/Paths.h"

#include "../sound/TestWav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace zwtest {

namespace fs = std::filesystem;

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array, not a
        // literal pointer.
        char tmpl[] = "/tmp/zwdriver-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The old working folder is saved before chdir so TearDown can return to it.
        ASSERT_NE(::getcwd(oldCwd, sizeof oldCwd), nullptr);
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        zw::SetAppDir(dir.string());
        zw::WczytajKlawisze(std::string(ZW_TEST_DIR) + "/../data/joyst.bu", controls, nullptr);
        ASSERT_TRUE(sound.Init(44100));
        sound.Start();
        // These lengths set how many frames each sound plays; the door tests count frames against
        // the 0.5 s bells.
        sounds.Start = Wav("start.wav", 1.0);
        sounds.Stop = Wav("stop.wav", 0.5);
        sounds.Pff = Wav("pff.wav", 0.3);
        sounds.Klakson = Wav("klakson.wav", 0.5);
        sounds.DoorOpen = Wav("dopen.wav", 0.3);
        sounds.DoorClose = Wav("dclose.wav", 0.3);
        for (size_t k = 1; k <= 4; ++k) {
            sounds.Dzwonek[k] = Wav("dzwonek" + std::to_string(k) + ".wav", 0.5);
            sounds.DoorKOpen[k] = Wav("d" + std::to_string(k) + "open.wav", 0.3);
            sounds.DoorKClose[k] = Wav("d" + std::to_string(k) + "close.wav", 0.3);
        }
        sounds.Engine = Wav("engine.wav", 1.0);
        // The engine sample is started and then paused at once, so a test can tell a stall by the
        // channel turning Paused.
        engineChannel = sound.PlaySample(sounds.Engine);
        sound.ChannelPause(engineChannel);

        settings.Game.AccPedalSens = 10;
        settings.Game.SteeringWheelSens = 10;
        BuildScene();
        BuildBus();
        d.settings = &settings;
        d.controls = &controls;
        d.input = &input;
        d.sound = &sound;
        d.sounds = &sounds;
        d.engineChannel = &engineChannel;
        d.blinkTimer = &blinkTimer;
        d.links.EngineStarted = [this] { ++engineStarts; };
        // AttachBus comes after every pointer and the bus tree are in place.
        d.AttachBus(&bus);
    }
    void TearDown() override {
        if (::chdir(oldCwd) != 0) ADD_FAILURE() << "cannot go back to " << oldCwd;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    zw::SampleHandle Wav(const std::string& name, double seconds) {
        // Silent mono audio at 8000 Hz, seconds × 8000 samples long; for example, 0.5 s gives 4000
        // samples.
        auto bytes = WavBytes(int64_t(seconds * 8000), 8000, 1);
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           std::streamsize(bytes.size()));
        return sound.SampleLoad((dir / name).string(), 2, false, true);
    }

    void BuildScene() {
        zw::SceneNode& root = scene.Root();
        auto cam = [&](const char* name) { return root.Add<zw::CameraNode>(name); };
        rig().scene = &scene;
        rig().CabinCamera = cam("CabinCamera");
        rig().GLCamera1 = cam("GLCamera1");
        rig().GLCamera1->SetPosition(30, 5, 10);
        rig().GLCamera3 = cam("GLCamera3");
        rig().GLCamera4 = cam("GLCamera4");
        rig().cam_d_l = cam("cam_d_l");
        rig().cam_d_r = cam("cam_d_r");
        rig().cam_l_l = cam("cam_l_l");
        rig().cam_l_r = cam("cam_l_r");
        scene.camera = rig().CabinCamera;
        auto hud = [&](const char* name) { return root.Add<zw::HudSpriteNode>(name); };
        rig().sk1 = hud("sk1");
        rig().sk9 = hud("sk9");
        rig().eng = hud("eng");
        rig().hud_ki = hud("hud_ki");
        rig().hud_mi = hud("hud_mi");
        rig().hud_przykl = hud("hud_przykl");
        for (size_t k = 1; k <= 4; ++k) rig().dr[k] = hud(("dr_" + std::to_string(k)).c_str());
        // These are the only material names the HUD sprites are expected to switch among, such as
        // d_op and d_cl for the door icons.
        for (const char* m : {"d_op", "d_cl", "ki_0", "ki_1", "mi_0", "mi_1", "p_0", "p_1"}) hudLib.Add(m);
        for (const char* m : {"eng1", "eng2"}) engLib.Add(m);
        rig().hudLibrary = &hudLib;
        rig().engineLibrary = &engLib;
    }

    // The node tree of the bus frame (x forward, y left, z up) with the body
    // rolled into the body frame (x right, y forward), as the bus builds it.
    void BuildBus() {
        bus.BusRoot = scene.Root().Add("BusRoot");
        bus.BusRoot->SetUp(0, 0, -1);
        bus.BusRoot->SetDirection(0, 1, 0);
        bus.BodyNode = bus.BusRoot->Add("BodyNode");
        bus.BodyNode->SetRollAngle(-90);
        bus.ChaseMount = bus.BusRoot->Add("ChaseMount");
        bus.ChaseMount->SetPitchAngle(90);
        bus.DriverSeat = bus.BodyNode->Add("DriverSeat");
        bus.DriverSeat->SetPosition(-0.6f, 5.0f, 1.9f);
        bus.WheelRear = bus.BusRoot->Add("WheelRear");
        bus.Tread[2][0] = bus.WheelRear->Add<zw::CylinderNode>("TreadRearRight");
        bus.Tread[2][0]->SetY(-1.25f); // "KR 2.5"
        bus.LightPoolFront = bus.BusRoot->Add<zw::PlaneNode>("LightPoolFront");
        // Three doors with the door brake on are the defaults that DoorsTest relies on; door 4's
        // key therefore has no effect.
        bus.DoorCount = 3;
        bus.DoorBrake = true;
        bus.HasDriverDoor = true;
        bus.CanLift = true;
        bus.SteerRatio = 5;
    }

    zw::DriverRig& rig() { return d.rig; }
    int Code(int action) const { return controls.Klawisze[size_t(action)]; }
    void Key(int action, bool down) {
        zw::InputEvent e;
        e.kind = down ? zw::InputEvent::Kind::KeyDown : zw::InputEvent::Kind::KeyUp;
        e.key = Code(action);
        // The keyboard reports a side of the modifiers, never the generic code.
        if (e.key == zw::vk::Shift || e.key == zw::vk::Control || e.key == zw::vk::Menu)
            e.key = zw::vk::LShift + 2 * (e.key - zw::vk::Shift);
        input.Apply(e);
    }
    void Wheel(int notches) {
        zw::InputEvent e;
        e.kind = zw::InputEvent::Kind::MouseWheel;
        // Each notch is 120 units, the usual wheel delta.
        e.delta = 120 * notches;
        input.Apply(e);
    }
    // One frame: the doors move as the bus's Rusz moves them, the controls
    // act, and the sounds run on by dt.
    void Frame(double dt = 0.02) {
        // Index 0 is the driver's door, so the loop runs up to and including DoorCount.
        for (int k = 0; k <= bus.DoorCount; ++k) bus.Doors[size_t(k)].Animuj(dt);
        d.HandleKeys(dt);
        sound.Update(dt);
    }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // One press lasts two frames: key down for one frame, then key up for one.
    void Press(int action, double dt = 0.02) {
        Key(action, true);
        Frame(dt);
        Key(action, false);
        Frame(dt);
    }
    bool Playing(zw::SampleHandle s) { return sound.SampleIsActive(s) == zw::ChannelState::Playing; }
    std::string Picture(const zw::HudSpriteNode* n) const { return n->Mat().LibMaterialName(); }
    // Door k fully open (the controls have seen it).
    void OpenDoor(int k) {
        Press(zw::act::Door1 + k - 1);
        // 150 frames (3 s) let the door open fully, and the assert stops a test that would
        // otherwise go on with the door still shut.
        Frames(150);
        ASSERT_TRUE(d.DoorOpen[size_t(k)]);
    }

    fs::path dir;
    char oldCwd[4096] = {};
    zw::NullSoundSystem sound;
    zw::InputState input;
    zw::TControls controls;
    zw::TSettingsRec settings;
    zw::GameSounds sounds;
    zw::ChannelHandle engineChannel;
    double blinkTimer = 0;
    int engineStarts = 0;
    zw::Scene scene;
    // The HUD and engine pictures come from two separate libraries, and Picture reads the name
    // from whichever one a sprite uses.
    zw::MaterialLibrary hudLib{"GLMaterialLibrary2"}, engLib{"EnMatLib"};
    zw::tbusz bus;
    zw::DriverControls d;
};

} // namespace zwtest
