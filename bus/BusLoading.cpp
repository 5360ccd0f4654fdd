// The vehicle phase's steps for one bus, each in its own trap.
#include "bus/BusLoading.h"

#include "util/Errors.h"

namespace zw {

namespace {
template <class F> void Step(const char* what, std::vector<std::string>& errors, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        errors.push_back(std::string(what) + ": " + ErrorClassName(e) + ": " + e.what());
    }
}
} // namespace

std::vector<std::string> LoadBus(tbusz& bus, const BusLoadOptions& o) {
    std::vector<std::string> errors;
    Step("Init", errors, [&] { bus.Init(); });
    if (!errors.empty()) return errors; // without its nodes there is nothing to read into
    bus.Dashboard3D = o.Dashboard3D;
    bus.ShowPassengers = o.Passengers;
    bus.PassengerSource = o.Passengers ? o.Figures : nullptr;
    bus.PosX = o.PosX;
    bus.PosY = o.PosY;
    bus.Heading = o.Heading;
    bus.Mipmapping = o.Mipmapping;
    bus.Night = o.Night;
    Step("WczytajOpis", errors, [&] { bus.WczytajOpis(o.Folder, o.Set); });
    Step("WczytajTeksture", errors, [&] { bus.WczytajTeksture(o.Folder, o.Set); });
    return errors;
}

} // namespace zw
