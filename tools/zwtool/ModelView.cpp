/*
 * Shows a parsed 3DS model in a window or renders it once to a PNG. Build fills a ModelScene with
 * a model node using its own material library, stood upright, and a camera aimed at a target node
 * at the model's bounding-box centre, placed far enough away to fit the whole box. It also adds a
 * light carried by the camera and HUD lines naming the mesh objects. ShowModel builds that scene,
 * creates a window system and passes both to Screenshot, which draws one 1024x768 frame in a
 * hidden window and saves it, or to Interactive, which orbits and zooms on mouse input until the
 * window closes or Escape is pressed.
 */
#include "tools/zwtool/ModelView.h"

#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/Scene.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/WindowOptions.h"
#include "util/Errors.h"
#include "util/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zwtool {
namespace {

// Owns the library and the font because the model node and the text nodes are given their
// addresses. A ModelScene must outlive every draw of its scene.
struct ModelScene {
    zw::Scene scene;
    zw::MaterialLibrary library{"model"};
    zw::FreeFormNode* model = nullptr;
    zw::SceneNode* target = nullptr;
    zw::CameraNode* camera = nullptr;
    zw::HudFont font;
};

void Build(ModelScene& s, const zw::ThreeDsFile& file, const std::string& path, const std::string& textures) {
    s.scene.background = {0.35f, 0.42f, 0.52f, 1};
    s.scene.lighting = true;
    // A texture set's pictures come first, as the game searches a bus's set.
    s.library.SetTexturePaths(textures.empty() ? zw::DirOf(path) : textures + ";" + zw::DirOf(path));
    s.model = s.scene.Root().Add<zw::FreeFormNode>("model");
    s.model->SetLibrary(&s.library);
    // Problems from LoadFrom3ds are printed and do not stop the view.
    for (const std::string& p : s.model->LoadFrom3ds(file)) std::fprintf(stderr, "zwtool view: %s\n", p.c_str());
    // Models are authored z-up: stood upright as the game stands them.
    s.model->SetDirection(0, 1, 0);
    s.model->SetUp(0, 0, -1);

    // The bounds start inverted so that the first vertex sets both. With no vertices lo stays
    // above hi, both become zero, and the result is centre 0 and radius 0.01.
    zw::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const zw::MeshObject& o : s.model->Objects())
        for (const zw::Vec3& v : o.vertices) {
            // Vertices pass through LocalToWorld after the upright turn, so the box is in world
            // space.
            zw::Vec3 w = s.model->LocalToWorld(v);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    if (lo.x > hi.x) lo = hi = {};
    zw::Vec3 centre = (lo + hi) * 0.5f;
    // The radius is half the box diagonal, floored at 0.01 so that the distance and the near plane
    // stay positive.
    float radius = std::max(0.5f * zw::Length(hi - lo), 0.01f);

    s.target = s.scene.Root().Add<zw::SceneNode>("target");
    s.target->SetPosition(centre);
    s.camera = s.scene.Root().Add<zw::CameraNode>("camera");
    s.camera->SetFocalLength(50);
    // The vertical field of view comes from the horizontal one at the 1024x768 aspect: tan(v/2) =
    // tan(h/2) * 768 / 1024.
    float hfov = s.camera->HorizontalFov(1024), vfov = 2 * std::atan(std::tan(hfov / 2) * 768 / 1024);
    // This distance fits a sphere of that radius into the narrower field of view, plus 10%. For
    // radius 1 and a half-angle of 0.3 rad, 1 / sin(0.3) * 1.1 gives about 3.72.
    float distance = radius / std::sin(std::min(hfov, vfov) / 2) * 1.1f;
    zw::Vec3 from = zw::Normalized(zw::Vec3{1, 0.6f, 1.4f});
    s.camera->SetPosition(centre + from * distance);
    s.camera->SetTarget(s.target);
    // The near plane is 1% of the radius, and the depth of view reaches 20 radii past the target
    // distance.
    s.camera->SetNearPlane(radius / 100);
    s.camera->SetDepthOfView(distance + radius * 20);
    s.scene.camera = s.camera;
    // The light is a child of the camera, so it moves along when the camera orbits.
    auto* light = s.camera->Add<zw::LightNode>("light");
    light->SetAmbient({0.35f, 0.35f, 0.35f, 1});
    light->SetPosition(radius, radius * 2, 0);

    // The model's mesh objects, listed at the top-left.
    s.font.family = "DejaVu Sans";
    s.font.pixelSize = 14;
    s.font.color = {1, 1, 1, 1};
    int line = 0;
    for (const zw::MeshObject& o : s.model->Objects()) {
        // At most 40 names are shown, each 17 px below the last, starting at y 6.
        if (line == 40) break;
        auto* t = s.scene.Root().Add<zw::HudTextNode>("object");
        t->SetFont(&s.font);
        t->SetText(o.name);
        t->SetXY(8, 6 + 17.0f * float(line++));
    }
}

int Screenshot(ModelScene& s, zw::WindowSystem& sys, const std::string& out) {
    if (sys.Headless()) {
        std::fprintf(stderr, "zwtool view: no display for a screenshot\n");
        return 1;
    }
    zw::WindowDesc d;
    d.title = "zwtool view";
    d.width = 1024;
    d.height = 768;
    // The frame is drawn into a hidden window with vsync off, because only one frame is drawn and
    // saved.
    d.hidden = true;
    d.vsync = false;
    auto w = sys.CreateWindow(d);
    if (!w->MakeCurrent()) {
        std::fprintf(stderr, "zwtool view: no GL context\n");
        return 1;
    }
    zw::SceneRenderer r;
    r.Draw(s.scene, w->Width(), w->Height(), 1024, 768);
    zw::SaveFramebufferPng(out, w->Width(), w->Height());
    std::printf("wrote %s (%d draw calls, %lld triangles)\n", out.c_str(), r.LastFrame().drawCalls,
                r.LastFrame().triangles);
    return 0;
}

int Interactive(ModelScene& s, zw::WindowSystem& sys, const std::string& file) {
    if (sys.Headless()) {
        std::fprintf(stderr, "zwtool view: no display to show the model on\n");
        return 1;
    }
    zw::MessageLoop loop(sys);
    zw::WindowDesc d;
    d.title = "zwtool view - " + zw::FileNameOf(file);
    d.width = 1024;
    d.height = 768;
    d.resizable = true;
    auto w = sys.CreateWindow(d);
    zw::SceneRenderer r;
    int lastX = 0, lastY = 0;
    // The callbacks capture locals by reference. The window is removed from the loop once Run
    // returns, while w and those locals are still alive.
    w->onClose = [&] { loop.Quit(); };
    w->onInput = [&](const zw::InputEvent& e) {
        using K = zw::InputEvent::Kind;
        if (e.kind == K::MouseDown) lastX = e.x, lastY = e.y;
        // Dragging with the left or right button orbits the camera. Each move turns by the change
        // since the last position and then stores the new one.
        if (e.kind == K::MouseMove && (e.shift & (zw::shiftstate::Left | zw::shiftstate::Right))) {
            s.camera->MoveAroundTarget(float(e.y - lastY), float(lastX - e.x));
            lastX = e.x, lastY = e.y;
        }
        // One wheel notch of 120 scales the distance by 1.1^-1, about 0.91. Rolling the other way
        // backs the camera off.
        if (e.kind == K::MouseWheel) s.camera->AdjustDistanceToTarget(std::pow(1.1f, -float(e.delta) / 120));
        if (e.kind == K::KeyDown && e.key == 27) loop.Quit();
    };
    w->onPaint = [&] {
        // A paint is skipped when the GL context cannot be made current.
        if (!w->MakeCurrent()) return;
        r.Draw(s.scene, w->Width(), w->Height(), w->Width(), w->Height());
        w->Present();
    };
    loop.AddWindow(w.get());
    loop.Run();
    loop.RemoveWindow(w.get());
    return 0;
}

} // namespace

// The scene is built before the window system exists. A non-empty screenshot path selects a single
// PNG render; otherwise the interactive window opens.
int ShowModel(const zw::ThreeDsFile& model, const ModelViewOptions& o) {
    ModelScene s;
    Build(s, model, o.file, o.textures);
    zw::WindowOptions wo;
    wo.windowed = o.windowed;
    auto sys = zw::CreateWindowSystem(wo);
    return o.screenshot.empty() ? Interactive(s, *sys, o.file) : Screenshot(s, *sys, o.screenshot);
}

} // namespace zwtool
