/*
 * Chooses the window system: headless options go straight to the null system; otherwise SDL is set
 * up, and any other std::exception from that setup is logged and answered with a null system built
 * from the same options.
 */
#include "platform/window/WindowOptions.h"

#include "platform/window/sdl/SdlWindowSystem.h"
#include "util/ZwLog.h"
#include "util/Errors.h"

#include <cstdio>

namespace zw {

std::unique_ptr<WindowSystem> CreateWindowSystem(const WindowOptions& o) {
    if (o.headless) return CreateNullWindowSystem(o);
    try {
        auto sys = std::make_unique<SdlWindowSystem>();
        sys->SetWindowed(o.windowed);
        if (!o.script.empty()) sys->SetScript(LoadInputScript(o.script));
        return sys;
    } catch (const EConvertError&) {
        // Handlers are tried in order, so these two script errors propagate unchanged instead of
        // falling back.
        throw; // a bad script is the caller's to report
    } catch (const EInOutError&) {
        throw;
    } catch (const std::exception& e) {
        std::string line = std::string("Window system: ") + e.what() + "; running headless";
        EngineLog().Add(line);
        std::fprintf(stderr, "%s\n", line.c_str());
        return CreateNullWindowSystem(o);
    }
}

} // namespace zw
