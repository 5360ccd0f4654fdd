// The loading phases of Startuj that belong to the game window itself.
#include "game/TZwGameForm.h"

#include "boards/TWyswietlacze.h"
#include "platform/sound/SoundSystem.h"
#include "shell/TZwEngine.h"
#include "util/ZwLog.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/Random.h"

namespace zw {

// The pictures are loaded even when the HUD is switched off. skaluj runs before the throw, so the
// HUD is placed even when some pictures failed.
void TZwGameForm::PhaseLoadHud() {
    int failures = LoadHudMaterials();
    EngineLog().Add(settings_->Game.Debug ? "{@5}> Debug is enabled" : "{@5}> Debug is disabled");
    if (!settings_->Game.HUD) {
        // hud_servermsg, hud_dist and sk3 are not in this list and stay shown.
        for (SceneNode* n : std::initializer_list<SceneNode*>{HUDtlo, GLHUDSprite1, dr[1], dr[2], dr[3], dr[4], sk1,
                                                              sk9, podklad_napisy, eng, hud_ki, hud_mi, hud_przykl,
                                                              pozpal1, pozpal2, hud_bieg})
            n->Hide();
    }
    skaluj();
    if (failures > 0) throw EInOutError(std::to_string(failures) + " HUD picture(s) could not be read");
}

void TZwGameForm::PhaseConfigureScene() {
    // The SeedRandom hook is used when set; otherwise the generator is seeded from the clock.
    if (SeedRandom) SeedRandom();
    else RandomizeFromClock();
    if (Wyswietlacze) Wyswietlacze->NrKierunku = 0;

    ScreenSize screen = loop_.System().Screen();
    // Halves round to even. A screen width of 1025 with FormWidth 800 gives 112.5, which becomes
    // 112.
    FormLeft = int(RoundHalfEven(screen.width / 2.0 - FormWidth / 2.0));
    FormTop = int(RoundHalfEven(screen.height / 2.0 - FormHeight / 2.0));

    Driver.NeutralHeld = false;
    Driver.WindowStateLatch = false;
    // Numbers and times are written and parsed with "." and ":" everywhere
    // (util/NumText), whatever the locale.

    nettimer.SetInterval(Launcher.NetTimerInterval);
    MojNumer = Launcher.MojNumer;
    // A number outside 1 to BusCount falls back to 1, so the frame's Bus[MojNumer] uses a valid
    // index.
    if (MojNumer < 1 || MojNumer > BusCount) {
        EngineLog().Add("{@9}Bus number " + std::to_string(MojNumer) + " does not exist: the player drives bus 1");
        MojNumer = 1;
    }
    alphaTestRequest_ = settings_->Graphics.Transparency;

    // The mirrors are destroyed and set to null, which is why the camera loop below leaves them
    // out.
    for (CameraNode** mirror : {&lustrolewe, &lustroprawe}) {
        if (*mirror) (*mirror)->Destroy();
        *mirror = nullptr;
    }
    // Example: a viewer width of 1200 gives a focal length of 100, and a DistanceOfView of 5 gives
    // a depth of 510.
    float focal = float(GLFullScreenViewer1.Width()) / 12;
    float depth = float(settings_->Graphics.DistanceOfView) * 100 + 10;
    for (CameraNode* c : {CabinCamera, GLCamera1, GLCamera3, GLCamera4, cam_d_l, cam_d_r, cam_l_l, cam_l_r}) {
        c->SetFocalLength(focal);
        c->SetDepthOfView(depth);
    }
    // With Fog on, the fog ends exactly at the cameras' depth of view.
    if (settings_->Graphics.Fog) {
        GLScene1.fog.start = 0;
        GLScene1.fog.end = depth;
    }
}

void TZwGameForm::PhaseSound() {
    // Either failure throws an error, and the sound system is started only after it has been
    // initialised.
    if (!sound_.Init(44100)) throw EInOutError("the sound library could not be initialised");
    if (!sound_.Start()) throw EInOutError("the sound output could not be started");
}

void TZwGameForm::PhaseControls() {
    Driver.settings = settings_;
    Driver.MouseCentreX = Launcher.MouseCentreX;
    Driver.MouseCentreY = Launcher.MouseCentreY;
    Driver.MouseScaleX = Launcher.MouseScaleX;
    Driver.MouseScaleY = Launcher.MouseScaleY;
    // ConsoleAndMusicKeys later reads the key codes from Controls.Klawisze.
    WczytajKlawisze("joyst.bu", Controls, MapLog.get());
}

void TZwGameForm::PhaseMaterials() {
    // GLMaterialLibrary1 always gets nearest min filtering. Its mag filter, and both filters of
    // libraries 2 and 3, become nearest only when mipmapping is off.
    bool mip = settings_->Graphics.Mipmapping;
    for (size_t i = 0; i < GLMaterialLibrary1.Count(); ++i) {
        Material* m = GLMaterialLibrary1.At(i);
        m->SetMinFilter(TextureFilter::Nearest);
        if (!mip) m->SetMagFilter(TextureFilter::Nearest);
    }
    if (!mip) {
        for (MaterialLibrary* lib : {&GLMaterialLibrary2, &GLMaterialLibrary3}) {
            for (size_t i = 0; i < lib->Count(); ++i) {
                lib->At(i)->SetMinFilter(TextureFilter::Nearest);
                lib->At(i)->SetMagFilter(TextureFilter::Nearest);
            }
        }
    }
    // At night, entries 2, 17, 18 and 19 of GLMaterialLibrary2 are dimmed to 0.2 brightness.
    if (settings_->Game.Night) {
        for (size_t i : {2, 17, 18, 19})
            if (Material* m = GLMaterialLibrary2.At(i)) m->SetImageBrightness(0.2f);
    }
}

void TZwGameForm::PhaseSounds() { Sounds = LoadGameSounds(sound_, AppDir(), Launcher.BusFolder); }

} // namespace zw
