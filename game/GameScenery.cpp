// Start-up's "Loading scenery": the sky first, then the city and its route;
// and Timer2's traffic-light step.
#include "game/TZwGameForm.h"

#include "shell/TZwEngine.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/ZwLog.h"

#include <exception>

namespace zw {

// The sky is loaded only when the skybox setting is on. A sky failure is logged and remembered,
// and loading goes on. The city and route load even if the sky failed. Stops start and Timer2 is
// wired before any stored failure is rethrown, so a failed phase still leaves a running route and
// signal step.
void TZwGameForm::PhaseScenery() {
    // Each step goes on after a failure of the one before; the phase reports
    // the first failure at its end.
    std::exception_ptr failure;
    // Created before the sky so that LoadCity and the Stops wiring always find a city, even when
    // LoadSky throws.
    Miasto = std::make_unique<tmiasto>();
    if (settings_->Graphics.Skybox) {
        try {
            LoadSky();
        } catch (const std::exception& e) {
            EngineLog().AddException(e, "TZwGameForm.Startuj");
            failure = std::current_exception();
        }
    }
    Miasto->Mipmapping = settings_->Graphics.Mipmapping;
    Miasto->Night = settings_->Game.Night;
    GLScene1.lighting = settings_->Graphics.Lighting;
    GLLightSource1->SetX(0);
    GLLightSource1->SetZ(1500);
    try {
        LoadCity();
    } catch (const std::exception&) {
        // Only the first failure is kept. A city failure after a sky failure is dropped here and
        // is not logged at this point.
        if (!failure) failure = std::current_exception();
    }
    // Route point 1 becomes current as every later one does.
    Stops.City = Miasto.get();
    Stops.Start();
    // The handler is set only when none is set yet, so running the phase again keeps the existing
    // callback.
    if (!Timer2.onTimer) Timer2.onTimer = [this] { SignalStep(); };
    // Rethrown only after every step above has run, so the caller sees the first failure of the
    // phase.
    if (failure) std::rethrow_exception(failure);
}

void TZwGameForm::LoadCity() {
    tmiasto& m = *Miasto;
    m.Log = MapLog.get();
    m.SceneRoot = srsw;
    m.NightLights = swiatelka;
    m.Glows = swiatelka2;
    m.GlassGroup = szybki;
    m.TimeOfDayNow = [this] { return clock_.TimeOfDay(); };
    m.PrzygotujMaterialy();
    m.WczytajMape(Launcher.MapFile);
    m.WczytajTrase(Launcher.RouteFile);
}

// Exceptions are logged and not passed on, so one failed signal change does not escape the timer
// tick.
void TZwGameForm::SignalStep() {
    try {
        if (Miasto) Miasto->ZmienSwiatla();
    } catch (const std::exception& e) {
        EngineLog().AddException(e, "TZwGameForm.Timer2Timer");
    }
}

void TZwGameForm::LoadSky() {
    static const char* kFaces[] = {"dn", "up", "bk", "ft", "lt", "rt"};
    bool night = settings_->Game.Night;
    int failures = 0;
    // Each of the six faces gets its material, texture flag and no-lighting flag even when its
    // picture fails. The failure is only counted, so the box is still built with every face named.
    for (const char* face : kFaces) {
        Material* m = skyboxmatlib.Add(face);
        std::string file = std::string("Textures\\Skybox\\") + (night ? "n_" : "") + face + ".jpg";
        try {
            m->LoadTexture(file);
        } catch (const std::exception& e) {
            EngineLog().Add(std::string("cla- ") + ErrorClassName(e) + " -WYJ- " + e.what());
            ++failures;
        }
        m->SetTextureEnabled(true);
        m->SetNoLighting(true);
    }
    if (night) {
        GLScene1.background = Color{0, 16.0f / 255, 0, 1};
        GLLightSource1->SetAmbient(Color{0, 0, 0, 1});
        GLLightSource1->SetDiffuse(Color{0, 0, 0, 1});
        GLLightSource1->SetSpecular(Color{0, 0, 0, 1});
    }
    GLSkyBox1 = tuskybox->Add<SkyBoxNode>("GLSkyBox1");
    GLSkyBox1->SetLibrary(&skyboxmatlib);
    GLSkyBox1->SetFaceMaterial(SkyBoxNode::Top, "up");
    GLSkyBox1->SetFaceMaterial(SkyBoxNode::Bottom, "dn");
    GLSkyBox1->SetFaceMaterial(SkyBoxNode::Left, "lt");
    GLSkyBox1->SetFaceMaterial(SkyBoxNode::Right, "rt");
    GLSkyBox1->SetFaceMaterial(SkyBoxNode::Front, "ft");
    GLSkyBox1->SetFaceMaterial(SkyBoxNode::Back, "bk");
    // The dome is hidden once the box exists, so only one sky is drawn.
    GLSkyDome1->Hide();
    // Thrown last, after the scene is fully set up, so a missing picture leaves a working box with
    // that face untextured.
    if (failures > 0) throw EInOutError(std::to_string(failures) + " sky box picture(s) could not be read");
}

} // namespace zw
