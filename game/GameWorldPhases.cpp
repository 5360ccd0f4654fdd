// The loading phases of the world's subsystems: each creates its subsystem
// and hands it the game window's nodes and object log. A subsystem that is
// not part of the game yet loads nothing and says so.
#include "game/TZwGameForm.h"

#include "boards/TWyswietlacze.h"
#include "shell/TZwEngine.h"
#include "util/ZwLog.h"
#include "util/Errors.h"
#include "util/Paths.h"

namespace zw {

namespace {
void NothingLoaded(const std::string& what) {
    EngineLog().Add("{@9}" + what + ": not part of the game yet, nothing loaded");
}
} // namespace

void TZwGameForm::PhaseBoards() {
    ConsoleStartup();
    if (!Wyswietlacze) {
        NothingLoaded("Display boards");
        return;
    }
    TWyswietlacze& w = *Wyswietlacze;
    w.BusFolder = Launcher.BusFolder;
    w.TextureSet = Launcher.TextureSet;
    tzdlogger* log = MapLog.get();
    w.Log = [log](const std::string& line) { log->WriteLine(line); };
    w.WczytajBusa();
    for (int d = 1; d <= 5; ++d) {
        w.NrKierunku = d;
        for (const TTablice& board : w.Autobus.Tablice) w.KreujTablice(board);
    }
    Stops.ConsoleTexts();
}

} // namespace zw
