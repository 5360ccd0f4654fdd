// The views: the camera rig on the player's bus, the camera, look and focal
// keys, the mouse handlers (dragging views, mouse driving) and the window keys.
#include "game/DriverControls.h"

#include "bus/tbusz.h"
#include "platform/scene/CameraNode.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Shapes.h"
#include "platform/window/FullScreenViewer.h"
#include "shell/TSettingsRec.h"

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

// Body frame: x right, y forward, z up.
void Orient(SceneNode* node, const Vec3& direction, const Vec3& up) {
    node->SetDirection(direction);
    node->SetUp(up);
}

constexpr float kLookOutMargin = 0.7f; // beyond the wheel's outer face
constexpr float kCabinDownTilt = 15;   // degrees below the horizon
constexpr float kChaseStartBehind = 14, kChaseStartHeight = 4.5f;

} // namespace

void DriverControls::AttachBus(tbusz* bus) {
    bus_ = bus;
    if (!bus) return;
    for (size_t k = 0; k < loadedSpeeds_.size(); ++k)
        loadedSpeeds_[k] = {bus->Doors[k].LeftSpeed, bus->Doors[k].RightSpeed};
    SceneNode* seat = bus->DriverSeat;
    SceneNode* body = bus->BodyNode;
    if (!seat || !body) return;
    if (CameraNode* c = rig.CabinCamera) {
        c->MoveTo(seat);
        c->SetPosition(0, 0, 0);
        ResetCabinView();
    }
    if (CameraNode* c = rig.GLCamera1; c && bus->ChaseMount) {
        c->MoveTo(bus->ChaseMount);
        c->SetTarget(bus->ChaseMount);
        // Behind the bus and above it; the mount is pitched a quarter turn, so
        // its Y axis is the vertical.
        float sign = bus->ChaseMount->Up().z >= 0 ? 1.0f : -1.0f;
        c->SetPosition(-kChaseStartBehind, kChaseStartHeight * sign, 0);
    }
    Vec3 cabin = seat->Position();
    const Vec3 up{0, 0, 1}, right{1, 0, 0};
    if (CameraNode* c = rig.cam_d_l) {
        c->MoveTo(body);
        c->SetPosition(cabin);
        Orient(c, right * -1.0f, up);
    }
    if (CameraNode* c = rig.cam_d_r) {
        c->MoveTo(body);
        c->SetPosition(cabin);
        Orient(c, right, up);
    }
    // Out of the side windows, beyond the rear wheels, looking back along
    // the side at 20 degrees from the bus's length.
    float half = 1.25f;
    if (CylinderNode* wheel = bus->Tread[2][0]) half = std::fabs(wheel->Position().y);
    float x = half + kLookOutMargin;
    float s = std::sin(20 * 3.14159265f / 180), co = std::cos(20 * 3.14159265f / 180);
    if (CameraNode* c = rig.cam_l_r) {
        c->MoveTo(body);
        c->SetPosition(x, cabin.y, cabin.z);
        Orient(c, Vec3{-s, -co, 0}, up);
    }
    if (CameraNode* c = rig.cam_l_l) {
        c->MoveTo(body);
        c->SetPosition(-x, cabin.y, cabin.z);
        Orient(c, Vec3{s, -co, 0}, up);
    }
}

void DriverControls::ResetCabinView() {
    if (!bus_ || !bus_->DriverSeat || !rig.CabinCamera) return;
    // The seat node's axis stays vertical so that dragging sideways turns
    // the view; the camera looks ahead, a little down to the road.
    Orient(bus_->DriverSeat, Vec3{0, 0, 1}, Vec3{0, 1, 0});
    Orient(rig.CabinCamera, Vec3{0, 1, 0}, Vec3{0, 0, 1});
    rig.CabinCamera->Pitch(kCabinDownTilt);
}

void DriverControls::UseCamera(CameraNode* c) {
    if (c && rig.scene) rig.scene->camera = c;
}

void DriverControls::LimitChaseCamera() {
    CameraNode* c = rig.GLCamera1;
    if (!c || !bus_ || !bus_->ChaseMount || c->Parent() != bus_->ChaseMount) return;
    // The mount is pitched a quarter turn: its Y axis is the vertical.
    float sign = bus_->ChaseMount->Up().z >= 0 ? 1.0f : -1.0f;
    float height = c->Position().y * sign;
    if (height < kChaseMinHeight) c->SetY(kChaseMinHeight * sign);
}

void DriverControls::CameraKeys() {
    if (CameraNode* c = rig.GLCamera1) {
        if (keys_.Down(act::ChaseCloser)) c->AdjustDistanceToTarget(0.99f), LimitChaseCamera();
        if (keys_.Down(act::ChaseFarther)) c->AdjustDistanceToTarget(1.01f), LimitChaseCamera();
    }
    CameraNode* current = rig.scene ? rig.scene->camera : nullptr;
    if (!current) return;
    if (keys_.Down(act::FocalUp)) current->SetFocalLength(current->FocalLength() + 1);
    if (keys_.Down(act::FocalDown)) current->SetFocalLength(std::max(1.0f, current->FocalLength() - 1));
}

void DriverControls::Looks() {
    static constexpr int kLooks[] = {act::LookOutLeft, act::LookOutRight, act::LookInLeft, act::LookInRight};
    if (ActiveLook != 0) {
        if (keys_.Down(ActiveLook)) return;
        UseCamera(LookSavedCamera);
        ActiveLook = 0;
        LookSavedCamera = nullptr;
    }
    CameraNode* const cams[] = {rig.cam_l_l, rig.cam_l_r, rig.cam_d_l, rig.cam_d_r};
    for (int i = 0; i < 4; ++i) {
        if (!keys_.Down(kLooks[i]) || !cams[i] || !rig.scene) continue;
        LookSavedCamera = rig.scene->camera;
        ActiveLook = kLooks[i];
        UseCamera(cams[i]);
        return;
    }
}

void DriverControls::WindowKeys() {
    Window* w = rig.viewer ? rig.viewer->GetWindow() : nullptr;
    if (Pressed(act::Minimise) && !WindowStateLatch) {
        WindowStateLatch = true;
        if (w) w->SetState(WindowState::Minimized);
    }
    if (Pressed(act::Restore) && WindowStateLatch) {
        WindowStateLatch = false;
        if (w) w->SetState(WindowState::Normal);
    }
}

// ---- Mouse.

void DriverControls::FormMouseWheel(int delta) { GLFullScreenViewer1MouseWheel(delta); }

void DriverControls::GLFullScreenViewer1MouseWheel(int delta) {
    CameraNode* c = rig.GLCamera1;
    if (!c) return;
    c->AdjustDistanceToTarget(float(std::pow(1.1, delta / 120.0)));
    LimitChaseCamera();
}

void DriverControls::GLFullScreenViewer1MouseDown(int x, int y) {
    lastMouseX_ = x;
    lastMouseY_ = y;
}

void DriverControls::GLFullScreenViewer1MouseMove(int x, int y, uint32_t shift) {
    int dx = x - lastMouseX_, dy = y - lastMouseY_;
    lastMouseX_ = x;
    lastMouseY_ = y;
    CameraNode* current = rig.scene ? rig.scene->camera : nullptr;
    if (shift != 0) {
        if (current && current == rig.GLCamera1) {
            current->MoveAroundTarget(float(dy), float(dx));
            LimitChaseCamera();
        } else if (current && current == rig.CabinCamera && bus_ && bus_->DriverSeat) {
            current->Pitch(float(-dy) / 5);
            bus_->DriverSeat->Roll(float(dx) / 5);
        }
        return;
    }
    if (!settings || !settings->Game.MouseControl || !bus_) return;
    tnaped& n = bus_->Naped;
    double v = (MouseCentreY - y) * double(MouseScaleY);
    if (v > 0) {
        n.Brake = 0;
        n.Throttle = float(std::min(v, 1.0));
    } else {
        n.Throttle = 0;
        n.Brake = float(std::min(1 - v, 2.0));
    }
    if (ParkingBrake) n.Brake = std::max(n.Brake, 1.0f);
    bus_->Steer = std::clamp(-(MouseCentreX - x) * double(MouseScaleX), -10.0, 10.0);
}

} // namespace zw
