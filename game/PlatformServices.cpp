/*
 * Builds the services a run or test uses: a null window system, a null sound system, and a clock
 * that follows the window system's time when a start is given, else the system clock.
 */
#include "game/PlatformServices.h"

#include "platform/sound/NullSoundSystem.h"

namespace zw {

std::unique_ptr<GameClockService> MakeRunClock(WindowSystem& windows, std::optional<double> clockStart) {
    if (!clockStart) return MakeSystemClock();
    // The lambda keeps only a pointer, so the window system must outlive the clock returned here.
    WindowSystem* w = &windows;
    return MakeSteppedClock(*clockStart, [w] { return w->Now(); });
}

PlatformServices NullPlatformServices(const WindowOptions& options, std::optional<double> clockStart) {
    PlatformServices s;
    s.windows = CreateNullWindowSystem(options);
    s.sound = std::make_unique<NullSoundSystem>();
    s.clock = MakeRunClock(*s.windows, clockStart);
    return s;
}

} // namespace zw
