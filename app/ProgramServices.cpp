#include "app/ProgramServices.h"

#include "game/GameClock.h"

#include "platform/render/SceneRenderer.h"
#include "platform/sound/SoundBackendKind.h"

#include <cstdlib>

namespace zw {

namespace {
SoundBackendKind SoundKind(const CommandLine& o, bool soundGiven) {
    auto kind = ParseSoundBackendKind(o.sound);
    if (!kind) return SoundBackendKind::Null;
    if (o.headless && !soundGiven) return SoundBackendKind::Null;
    return *kind;
}
} // namespace

WindowOptions ProgramWindowOptions(const CommandLine& o) {
    WindowOptions wo;
    wo.headless = o.headless;
    wo.windowed = o.windowed;
    wo.script = o.script;
    if (o.dt) wo.frameStep = *o.dt;
    return wo;
}

PlatformServices MakeProgramServices(const CommandLine& o, bool soundGiven) {
    PlatformServices s;
    WindowOptions wo = ProgramWindowOptions(o);
    const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    s.windows = o.headless || noDisplay ? CreateNullWindowSystem(wo) : CreateWindowSystem(wo);
    if (!o.headless) s.renderer = GlRendererFactory();
    s.sound = CreateSoundSystem(SoundKind(o, soundGiven));
    // A run without a display goes by simulated frames, many times faster
    // than real time: its game clock starts at the computer's time of day and
    // then follows the frames, so the route's times advance with the drive.
    std::optional<double> clockStart = o.clock;
    if (!clockStart && (o.headless || noDisplay)) clockStart = MakeSystemClock()->TimeOfDay();
    s.clock = MakeRunClock(*s.windows, clockStart);
    return s;
}

} // namespace zw
