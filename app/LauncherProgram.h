#pragma once
// The program between creating and freeing the engine: the launcher as the
// main window, the statistics window, and the message loop.
#include "app/CommandLine.h"
#include "game/PlatformServices.h"

namespace zw {

// On the services main chose (the window system, renderer, sound and clock).
int RunLauncherProgram(const CommandLine& options, PlatformServices& services);

} // namespace zw
