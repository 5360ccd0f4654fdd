#pragma once
// Choosing the program's platform services from its command line, once.
#include "app/CommandLine.h"
#include "game/PlatformServices.h"

namespace zw {

// Headless (or without a display): the null window system and no renderer;
// else the SDL window system and the GL renderer. Sound: OpenAL unless --sound
// null or a headless run that did not ask for it (soundGiven: --sound was on
// the command line); a real service that fails to start is replaced by its
// null one with a log line. The clock: --clock on the loop's time, else the
// computer's. EConvertError or EInOutError for a bad --script.
PlatformServices MakeProgramServices(const CommandLine& options, bool soundGiven);

// The window options of the command line (--headless, --windowed, --script, --dt).
WindowOptions ProgramWindowOptions(const CommandLine& options);

} // namespace zw
