/*
 * GameProgram owns the game form, the boards, the statistics text and, with --autopilot, the
 * driver, and the constructor wires the command-line options into the game. AfterStep runs after
 * each loop pass: it updates sound by the elapsed loop time, writes --report once after the game
 * ends, tracks fuel and distance, drives the autopilot, sets the --camera once, and at the frame
 * limit saves the screenshot and closes the viewer. The destructor frees sound, makes the viewer's
 * context current, then destroys the game.
 */
#include "app/GameRun.h"

#include "app/ProgramServices.h"
#include "bus/tbusz.h"
#include "game/RouteReport.h"
#include "game/RunTrace.h"
#include "platform/window/WindowOptions.h"
#include "shell/TZwEngine.h"
#include "util/NumText.h"
#include "util/Paths.h"
#include "util/Random.h"
#include "util/ZwLog.h"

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
        // The seed is applied when the game calls SeedRandom, not here.
        game_->SeedRandom = [seed] { RandomSeed(seed); };
    }
    if (o.autopilot) autopilot_ = std::make_unique<AutopilotDriver>(*game_, loop);
    lastNow_ = loop.Now();
}

// Once the game runs: the viewer looks through the camera the command line names.
void GameProgram::UseCamera(TZwGameForm& g) {
    // Set before the lookup, so a missing camera is reported once, not every pass; dynamic_cast
    // also rejects a node of that name that is not a camera.
    cameraSet_ = true;
    auto* c = dynamic_cast<CameraNode*>(g.GLScene1.Root().FindByName(options_.camera));
    if (c)
        g.GLScene1.camera = c;
    else
        std::fprintf(stderr, "zwolta: --camera: the game has no camera \"%s\"\n", options_.camera.c_str());
}

GameProgram::~GameProgram() {
    // Sound is freed before the game goes.
    sound_.Free();
    // The renderer frees its GL objects in the viewer's own context, whichever
    // window's context was current last.
    if (Window* w = game_->GLFullScreenViewer1.GetWindow()) w->MakeCurrent();
    game_.reset();
}

// --report: the route's points as the game ended.
void GameProgram::WriteReport() {
    TZwGameForm& g = *game_;
    if (!g.Miasto) return;
    RouteReportInput in;
    in.alighted = g.Stops.Alighted(), in.boarded = g.Stops.Boarded();
    in.fuelAtStart = fuelAtStart_, in.fuelLeft = g.Timers.FuelLeft, in.distanceKm = distanceKm_;
    try {
        // The report file's name is passed too; a failure is logged and printed, not thrown.
        std::string text = RouteReportText(options_.report, *g.Miasto, in);
        WriteFileBytes(options_.report, text.data(), text.size());
    } catch (const std::exception& e) {
        EngineLog().AddException(e, "GameProgram.Report");
        std::fprintf(stderr, "zwolta: --report: %s\n", e.what());
    }
}

void GameProgram::AfterStep() {
    double now = loop_.Now();
    // Loop time since the last pass; the first is measured from construction.
    double step = now - lastNow_;
    sound_.Update(step);
    lastNow_ = now;
    TZwGameForm& g = *game_;
    // Written once, and before the early return that every later pass after the end takes.
    if (g.Ended && !reported_ && !options_.report.empty()) {
        reported_ = true;
        WriteReport();
    }
    if (g.Ended || !g.GLCadencer1.Enabled()) return;
    if (!g.Loading() && g.Miasto && g.MojNumer >= 1 && g.MojNumer <= kMaxBuses && g.Bus[size_t(g.MojNumer)]) {
        // Fuel is captured on the first ready pass; distance is overwritten each pass, so the
        // value before the end remains.
        if (!started_) started_ = true, fuelAtStart_ = g.Timers.FuelLeft;
        distanceKm_ = g.Bus[size_t(g.MojNumer)]->Odometer;
    }
    // The fixed frame time wins over real elapsed time when set.
    if (autopilot_) autopilot_->AfterStep(g.FixedFrameTime > 0 ? g.FixedFrameTime : step);
    if (!options_.camera.empty() && !cameraSet_) UseCamera(g);
    // The autopilot ends its own drive.
    long long frames =
        options_.frames ? *options_.frames : (options_.headless && !autopilot_ ? kDefaultHeadlessFrames : -1);
    if (options_.quit) frames = 0;
    if (frames < 0 || g.FrameCount < frames) return;
    // A reason set earlier, such as the autopilot's, is kept.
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
