// Start-up phase "Loading traffic": the lanes and vehicles of the chosen map.
#include "game/TZwGameForm.h"

#include "util/Paths.h"

namespace zw {

void TZwGameForm::PhaseTraffic() {
    std::string n =
        Launcher.MapFile.size() >= 4 ? Launcher.MapFile.substr(0, Launcher.MapFile.size() - 4) : "";
    if (!FileExists(AppPath("Maps\\" + n + ".vt1")) || !FileExists(AppPath("Maps\\" + n + ".tr1")))
        Launcher.TrafficOn = false;
    if (!Launcher.TrafficOn) return;
    // A network that failed half-way must not run: the game goes on without traffic.
    Traffic.reset();
    auto traffic = std::make_unique<tpoje>();
    traffic->Parent = trbaza;
    traffic->Log = MapLog.get();
    try {
        traffic->WczytajRuch(n);
    } catch (...) {
        Launcher.TrafficOn = false;
        throw;
    }
    Traffic = std::move(traffic);
}

} // namespace zw
