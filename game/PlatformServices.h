#pragma once
// The platform services a run uses, chosen once in main and passed down: the
// window system (windows, input and the loop's time), the renderer the game's
// viewer draws with, the sound system and the time-of-day clock.
#include "game/GameClock.h"
#include "platform/sound/SoundSystem.h"
#include "platform/window/ViewRenderer.h"
#include "platform/window/WindowOptions.h"
#include "platform/window/WindowSystem.h"

#include <memory>
#include <optional>

namespace zw {

struct PlatformServices {
    std::unique_ptr<WindowSystem> windows;
    RendererFactory renderer; // empty: the viewer draws nothing
    std::unique_ptr<SoundSystem> sound;
    std::unique_ptr<GameClockService> clock;
};

// Every service null: the null window system with the options' frame step and
// script, no renderer, the null sound system, and the time of day starting at
// clockStart and advancing with the window system's virtual time (the
// computer's own time of day without one). Tests take theirs from here.
PlatformServices NullPlatformServices(const WindowOptions& options = {}, std::optional<double> clockStart = {});

// The clock a run reads: from clockStart on the window system's time, else
// the computer's time of day.
std::unique_ptr<GameClockService> MakeRunClock(WindowSystem& windows, std::optional<double> clockStart);

} // namespace zw
