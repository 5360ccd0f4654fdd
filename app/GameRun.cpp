#include "app/GameRun.h"

#include "app/ProgramServices.h"
#include "game/RunTrace.h"
#include "platform/window/WindowOptions.h"
#include "shell/TZwEngine.h"
#include "util/ZwLog.h"
#include "util/NumText.h"
#include "util/Random.h"

#include <cstdio>

namespace zw {

namespace {

// Headless runs without --frames end after ten seconds of frames.
constexpr long long kDefaultHeadlessFrames = 600;

} // namespace

GameProgram::GameProgram(const CommandLine& o, MessageLoop& loop, PlatformServices& services)
    : options_(o), loop_(loop), sound_(*services.sound) {
    game_ = std::make_unique<TZwGameForm>(loop, services.renderer, sound_, *services.clock);
    game_->Statistics = &statistics_;
    boards_ = std::make_unique<TWyswietlacze>();
    game_->Wyswietlacze = boards_.get();
    if (!o.trace.empty()) game_->Trace = std::make_unique<RunTrace>(o.trace);
    game_->DumpStateFile = o.dumpState;
    // Without a display the frames step by --dt (1/60 s unless given).
    if (services.windows->Headless()) game_->FixedFrameTime = ProgramWindowOptions(o).frameStep;
    if (o.seed) {
        uint64_t seed = *o.seed;
        game_->SeedRandom = [seed] { RandomSeed(seed); };
    }
    lastNow_ = loop.Now();
}

// Once the game runs: the viewer looks through the camera the command line names.
void GameProgram::UseCamera(TZwGameForm& g) {
    cameraSet_ = true;
    auto* c = dynamic_cast<CameraNode*>(g.GLScene1.Root().FindByName(options_.camera));
    if (c)
        g.GLScene1.camera = c;
    else
        std::fprintf(stderr, "zwolta: --camera: the game has no camera \"%s\"\n", options_.camera.c_str());
}

GameProgram::~GameProgram() {
    sound_.Free();
    // The renderer frees its GL objects in the viewer's own context, whichever
    // window's context was current last.
    if (Window* w = game_->GLFullScreenViewer1.GetWindow()) w->MakeCurrent();
    game_.reset();
}

void GameProgram::AfterStep() {
    double now = loop_.Now();
    sound_.Update(now - lastNow_);
    lastNow_ = now;
    TZwGameForm& g = *game_;
    if (g.Ended || !g.GLCadencer1.Enabled()) return;
    if (!options_.camera.empty() && !cameraSet_) UseCamera(g);
    long long frames = options_.frames ? *options_.frames : (options_.headless ? kDefaultHeadlessFrames : -1);
    if (options_.quit) frames = 0;
    if (frames < 0 || g.FrameCount < frames) return;
    if (g.EndReason.empty()) g.EndReason = "frames";
    if (!options_.screenshot.empty()) {
        try {
            g.GLFullScreenViewer1.SaveScreenshot(options_.screenshot);
        } catch (const std::exception& e) {
            EngineLog().AddException(e, "GameProgram.Screenshot");
            std::fprintf(stderr, "zwolta: %s\n", e.what());
        }
    }
    g.GLFullScreenViewer1Close();
}

} // namespace zw
