/*
 * Builds the game window's components and drives start-up. The constructor makes the scene, timers
 * and player parts and wires the viewer's close, the cadencer's frame callback and the engine
 * start hook. Startuj then takes the settings from the engine, runs the engine start and runs each
 * loading phase through RunPhase, which logs the phase, moves the progress bar and redraws the
 * loading screen. A phase that throws a std::exception is logged and the next phase still runs.
 * FinishStart starts the paused engine sound, enables the timers and the cadencer and removes the
 * loading screen, so Loading() turns false.
 */
#include "game/TZwGameForm.h"

#include "game/RunTrace.h"
#include "platform/sound/SoundSystem.h"
#include "shell/TZwEngine.h"
#include "util/ZwLog.h"
#include "util/Paths.h"

namespace zw {

// Timers and Console keep references to timers; members start in declaration order, and the header
// declares every LoopTimer before Timers and Console, so those references point at timers already
// built.
TZwGameForm::TZwGameForm(MessageLoop& loop, RendererFactory renderer, SoundSystem& sound, GameClockService& clock)
    : GLFullScreenViewer1(loop, std::move(renderer)), GLCadencer1(loop), Timer1(loop, 100), Timer2(loop, 1000),
      Timer3(loop, 1000), Timer4(loop, 1000), Timer5(loop, 2000), Timer6(loop, 100), Timer7(loop, 500),
      Timer8(loop, 100), nettimer(loop, 1000), Timers(Timer6, Timer7, Timer8, sound), Console(Timer3, Timer4),
      Music(sound), loop_(loop), sound_(sound), clock_(clock) {
    BuildScene();
    WirePlayerParts();
    GLFullScreenViewer1.scene = &GLScene1;
    GLFullScreenViewer1.SetWidth(800);
    GLFullScreenViewer1.SetHeight(600);
    GLFullScreenViewer1.SetScreenDepth(24);
    GLFullScreenViewer1.SetAntiAliasing(AntiAliasing::None);
    GLFullScreenViewer1.onClose = [this] { GLFullScreenViewer1Close(); };
    GLFullScreenViewer1.AttachClock(GLCadencer1);
    GLCadencer1.onProgress = [this](double dt, double t) { GLCadencer1Progress(dt, t); };
    // Engine is read each time the hook is called, not here; the program may replace the hook
    // before Startuj.
    EngineStart = [](FullScreenViewer& viewer, Scene& scene) { Engine->Start(viewer, scene); };
    loop_.System().SetJoystickThreshold(500);
    loop_.Input().SetJoystickCapture(true);
    WireDriverControls();
    WireStopService();
}

TZwGameForm::~TZwGameForm() = default;

// Once the city exists its TimeOffset is the one in use; before that the window's own timeOffset_
// holds it.
double TZwGameForm::TimeOffset() const { return Miasto ? Miasto->TimeOffset : timeOffset_; }

void TZwGameForm::SetTimeOffset(double v) {
    if (Miasto) Miasto->TimeOffset = v;
    else timeOffset_ = v;
}

// Returns false when the phase threw a std::exception. The loading screen is drawn after success
// and after failure alike, so the bar advances either way.
bool TZwGameForm::RunPhase(const char* words, int bar, void (TZwGameForm::*phase)()) {
    ZwLog& log = EngineLog();
    log.Add(std::string("{@5}> ") + words);
    SetProgress(bar);
    bool ok = true;
    try {
        (this->*phase)();
        log.Add("{@7}[  OK  ]");
    } catch (const std::exception& e) {
        log.Add("{@7}[ FAIL ]");
        log.AddException(e, "TZwGameForm.Startuj");
        ok = false;
    }
    if (hudLoadingScreen) GLFullScreenViewer1.RenderNode(*hudLoadingScreen);
    return ok;
}

void TZwGameForm::Startuj() {
    ZwLog& log = EngineLog();
    log.Add("{@3}>>> Entering{@16}TZwGameForm.Startuj");
    try {
        // Must come before the phases: the Passengers and Traffic tests below read settings_.
        settings_ = &Engine->Config->Settings;
        if (EngineStart) EngineStart(GLFullScreenViewer1, GLScene1);
        BusCount = 1;
        MapLog = std::make_unique<tzdlogger>(AppPath("MapLog.txt"));
        MapLog->Clear();
        Console.Kierunek = 1;
        BuildProgressScreen();

        // Bar widths grow by 26 per phase (26 to 312, then 350 in FinishStart); a skipped optional
        // phase leaves a jump of 52.
        RunPhase("Loading HUD", 26, &TZwGameForm::PhaseLoadHud);
        RunPhase("Configuring scene", 52, &TZwGameForm::PhaseConfigureScene);
        RunPhase("Sound initialization", 78, &TZwGameForm::PhaseSound);
        RunPhase("Loading scenery", 104, &TZwGameForm::PhaseScenery);
        if (settings_->Graphics.Passengers) RunPhase("Loading passengers", 130, &TZwGameForm::PhasePassengers);
        RunPhase("Loading display boards", 156, &TZwGameForm::PhaseBoards);
        RunPhase("Loading vehicles", 182, &TZwGameForm::PhaseVehicles);
        if (settings_->Game.Traffic) RunPhase("Loading traffic", 208, &TZwGameForm::PhaseTraffic);
        RunPhase("Configuring controls", 234, &TZwGameForm::PhaseControls);
        RunPhase("Preparing materials", 260, &TZwGameForm::PhaseMaterials);
        RunPhase("Loading sounds", 286, &TZwGameForm::PhaseSounds);
        RunPhase("Searching music", 312, &TZwGameForm::PhaseMusic);
        // Runs even when phases failed; only an exception outside RunPhase, such as one from
        // EngineStart, skips it and every phase after that point.
        FinishStart();
    } catch (const std::exception& e) {
        log.AddException(e, "TZwGameForm.Startuj");
    }
    log.Add("{@3}>>> Exiting{@16}TZwGameForm.Startuj");
}

void TZwGameForm::FinishStart() {
    SetProgress(350);
    // The engine sample starts and is paused at once; when muted, only its volume is set to 0, the
    // other attributes stay as they are.
    EngineChannel = sound_.PlaySample(Sounds.Engine);
    sound_.ChannelPause(EngineChannel);
    if (settings_->Sound.Mute) sound_.ChannelSetAttributes(EngineChannel, kUnchanged, 0.0f, kUnchanged);
    Timer1.SetEnabled(true);
    Timer2.SetEnabled(true);
    GLCadencer1.SetEnabled(true);
    StartPlayerParts();
    // Clearing the pointers makes Loading() false and stops RunPhase from drawing the screen.
    if (hudLoadingScreen) {
        hudLoadingScreen->Destroy();
        hudLoadingScreen = nullptr;
        hudProgressBar = nullptr;
    }
}

void TZwGameForm::DirectOpenGL1Render(DirectRenderContext& gl) {
    // Alpha testing is switched on once per request; clearing the flag keeps later frames from
    // repeating it.
    if (!alphaTestRequest_) return;
    gl.EnableAlphaTest(0.1f);
    alphaTestRequest_ = false;
}

} // namespace zw
