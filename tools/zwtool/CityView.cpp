#include "tools/zwtool/CityView.h"

#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/Scene.h"
#include "platform/window/WindowOptions.h"

#include <cmath>
#include <cstdio>

namespace zwtool {

int ScreenshotCity(zw::Scene& scene, zw::SceneNode& lamps, zw::SceneNode& glows, const CityViewOptions& o) {
    scene.lighting = true;
    scene.background = o.dusk ? zw::Color{0.10f, 0.12f, 0.22f, 1} : zw::Color{0.53f, 0.69f, 0.84f, 1};
    scene.fog.enabled = true;
    scene.fog.start = 150;
    scene.fog.end = 300;
    scene.fog.color = scene.background;
    auto* light = scene.Root().Add<zw::LightNode>("sun");
    light->SetPosition(0, 1500, 0);
    float day = o.dusk ? 0.25f : 1.0f;
    light->SetAmbient({0.45f * day, 0.45f * day, 0.45f * day, 1});
    light->SetDiffuse({0.8f * day, 0.8f * day, 0.8f * day, 1});
    lamps.SetVisible(o.dusk);
    glows.SetVisible(o.dusk);
    auto* cam = scene.Root().Add<zw::CameraNode>("chase");
    cam->SetFocalLength(1024.0f / 12);
    cam->SetDepthOfView(400);
    cam->SetTurnAngle(o.turn);
    zw::Vec3 back = cam->Direction() * -12.0f;
    cam->SetPosition(o.x + back.x, 5, o.z + back.z);
    cam->SetPitchAngle(8);
    scene.camera = cam;

    zw::WindowOptions wo;
    wo.windowed = true;
    auto sys = zw::CreateWindowSystem(wo);
    if (sys->Headless()) {
        std::fprintf(stderr, "zwtool map: no display for a screenshot\n");
        return 1;
    }
    zw::WindowDesc d;
    d.title = "zwtool map";
    d.width = 1024;
    d.height = 768;
    d.hidden = true;
    d.vsync = false;
    auto w = sys->CreateWindow(d);
    if (!w->MakeCurrent()) {
        std::fprintf(stderr, "zwtool map: no GL context\n");
        return 1;
    }
    zw::SceneRenderer r;
    r.Draw(scene, w->Width(), w->Height(), 1024, 768);
    zw::SaveFramebufferPng(o.screenshot, w->Width(), w->Height());
    std::printf("wrote %s (%d draw calls, %lld triangles)\n", o.screenshot.c_str(), r.LastFrame().drawCalls,
                r.LastFrame().triangles);
    return 0;
}

} // namespace zwtool
