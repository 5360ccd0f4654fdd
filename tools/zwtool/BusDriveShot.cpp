/*
 * Renders one PNG of a bus after a drive. It first opens a hidden 1024 by 768 window and checks
 * for a GL context. Then it adds a grey ground centred under the bus, the recorded axle dots and a
 * chase-style camera carrying its own light to the caller's scene. Finally it draws the scene once
 * and saves the framebuffer. A missing display or context returns false before any node is added.
 */
#include "tools/zwtool/BusDriveShot.h"

#include "bus/tbusz.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/Scene.h"
#include "platform/window/WindowOptions.h"

#include <cmath>
#include <cstdio>

namespace zwtool {

namespace {

void Dots(zw::SceneNode& parent, const std::vector<float>& xy, zw::Color colour) {
    // The bound i + 1 < size stops before a lone trailing value, so only whole x, y pairs become
    // discs.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        auto* d = parent.Add<zw::CylinderNode>("trail");
        d->SetRadius(0.12f);
        d->SetHeight(0.02f);
        d->SetPosition(xy[i], 0.02f, xy[i + 1]);
        zw::Material& m = d->Mat().Own();
        m.SetDiffuse(colour);
        // Unlit, so each trail keeps its colour whatever the camera light does.
        m.SetNoLighting(true);
    }
}

void AddGround(zw::Scene& scene, const zw::tbusz& bus, const GroundTrail& trail) {
    auto* ground = scene.Root().Add<zw::PlaneNode>("ground");
    ground->SetSize(400, 400);
    ground->SetDirection(0, 1, 0); // facing up
    ground->SetUp(0, 0, -1);
    // The 400 by 400 plane follows the bus's final PosX and PosY and sits just below 0, so the
    // dots at height 0.02 show on top of it.
    ground->SetPosition(float(bus.PosX), -0.01f, float(bus.PosY));
    ground->Mat().Own().SetDiffuse({0.42f, 0.44f, 0.42f, 1});
    Dots(scene.Root(), trail.rear, {1, 0.85f, 0.1f, 1});
    Dots(scene.Root(), trail.trailer, {0.9f, 0.2f, 0.15f, 1});
}

void AddCamera(zw::Scene& scene, const zw::tbusz& bus) {
    // Behind the bus's middle, to its left and above, looking at the body.
    const double a = bus.RearAxlePt.angle;
    // The forward vector comes from the rear axle's angle, and left is its perpendicular on the
    // ground. Example: angle 0 gives fwd (1,0,0) and left (0,0,-1).
    const zw::Vec3 fwd{float(std::cos(a)), 0, float(std::sin(a))};
    const zw::Vec3 left{fwd.z, 0, -fwd.x};
    const zw::Vec3 centre{float(bus.PosX), 1.5f, float(bus.PosY)};
    auto* target = scene.Root().Add<zw::SceneNode>("target");
    target->SetPosition(centre + fwd * 3.0f);
    auto* cam = scene.Root().Add<zw::CameraNode>("chase");
    // The eye is 11 m behind the centre, 7 m to its left and 6 m up (1.5 + 4.5). It looks at a
    // point 3 m ahead of the centre.
    cam->SetPosition(centre - fwd * 11.0f + left * 7.0f + zw::Vec3{0, 4.5f, 0});
    cam->SetTarget(target);
    cam->SetFocalLength(50);
    cam->SetNearPlane(0.2f);
    cam->SetDepthOfView(600);
    scene.camera = cam;
    // A child of the camera, so the light stays placed relative to the eye.
    auto* light = cam->Add<zw::LightNode>("light");
    light->SetAmbient({0.45f, 0.45f, 0.45f, 1});
    light->SetPosition(5, 20, 0);
    scene.lighting = true;
}

} // namespace

bool ShootDrivenBus(zw::Scene& scene, zw::tbusz& bus, const GroundTrail& trail, const std::string& png) {
    zw::WindowOptions wo;
    wo.windowed = true;
    auto sys = zw::CreateWindowSystem(wo);
    // Checked before any node is added, so a failure leaves the caller's scene untouched.
    if (sys->Headless()) {
        std::fprintf(stderr, "zwtool bus: no display for a screenshot\n");
        return false;
    }
    zw::WindowDesc d;
    d.title = "zwtool bus";
    d.width = 1024;
    d.height = 768;
    d.hidden = true;
    d.vsync = false;
    auto w = sys->CreateWindow(d);
    if (!w->MakeCurrent()) {
        std::fprintf(stderr, "zwtool bus: no GL context\n");
        return false;
    }
    scene.background = {0.53f, 0.69f, 0.84f, 1};
    AddGround(scene, bus, trail);
    AddCamera(scene, bus);
    zw::SceneRenderer r;
    r.Draw(scene, w->Width(), w->Height(), 1024, 768);
    zw::SaveFramebufferPng(png, w->Width(), w->Height());
    std::printf("wrote %s\n", png.c_str());
    return true;
}

} // namespace zwtool
