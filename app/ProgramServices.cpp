#include "app/ProgramServices.h"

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
    s.clock = MakeRunClock(*s.windows, o.clock);
    return s;
}

} // namespace zw
