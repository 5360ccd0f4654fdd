// The driver's controls on the game window: what they drive and switch, where
// their keys reach the rest of the game, and the viewer's mouse events.
#include "game/TZwGameForm.h"

namespace zw {

void TZwGameForm::WireDriverControls() {
    DriverControls& d = Driver;
    d.controls = &Controls;
    d.input = &loop_.Input();
    d.sound = &sound_;
    d.sounds = &Sounds;
    d.engineChannel = &EngineChannel;
    d.blinkTimer = &BlinkTimer;
    DriverRig& r = d.rig;
    r.scene = &GLScene1;
    r.viewer = &GLFullScreenViewer1;
    r.CabinCamera = CabinCamera;
    r.GLCamera1 = GLCamera1;
    r.GLCamera3 = GLCamera3;
    r.GLCamera4 = GLCamera4;
    r.cam_d_l = cam_d_l;
    r.cam_d_r = cam_d_r;
    r.cam_l_l = cam_l_l;
    r.cam_l_r = cam_l_r;
    r.sk1 = sk1;
    r.sk9 = sk9;
    r.eng = eng;
    r.hud_ki = hud_ki;
    r.hud_mi = hud_mi;
    r.hud_przykl = hud_przykl;
    r.dr = dr;
    r.hudLibrary = &GLMaterialLibrary2;
    r.engineLibrary = &EnMatLib;
    // The timers' work is their own; the controls only start them.
    d.links.EngineStarted = [this] { Timer6.SetEnabled(true); };
    d.links.Refuel = [this] { Timer7.SetEnabled(true); };
    d.links.InteriorPart = [this] { Timer8.SetEnabled(true); };

    GLFullScreenViewer1.onInput = [this](const InputEvent& e) {
        switch (e.kind) {
        case InputEvent::Kind::MouseWheel: Driver.GLFullScreenViewer1MouseWheel(e.delta); break;
        case InputEvent::Kind::MouseDown: Driver.GLFullScreenViewer1MouseDown(e.x, e.y); break;
        case InputEvent::Kind::MouseMove: Driver.GLFullScreenViewer1MouseMove(e.x, e.y, e.shift); break;
        default: break;
        }
    };
}

} // namespace zw
