// zwtool check, a map: the city reads the map and each of its routes, the
// traffic its lanes and vehicle list; then the lane network is looked over
// for nodes a car can never leave or reach.
#include "city/tmiasto.h"
#include "platform/scene/Scene.h"
#include "tools/zwtool/Check.h"
#include "traffic/TrafficFrame.h"
#include "traffic/tpoje.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/tzdlogger.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace zwtool {
namespace {

namespace fs = std::filesystem;
using namespace zw;

// Member order matters here. The scene comes first so the four node references bind to children of
// its root, and the logger is constructed before the city. The constructor then wires the city to
// all of them before PrzygotujMaterialy runs.
struct CheckCity {
    Scene scene;
    SceneNode& root = *scene.Root().Add<SceneNode>("srsw");
    SceneNode& lamps = *scene.Root().Add<SceneNode>("swiatelka");
    SceneNode& glows = *scene.Root().Add<SceneNode>("swiatelka2");
    SceneNode& glass = *scene.Root().Add<SceneNode>("szybki");
    tzdlogger log;
    tmiasto city;
    explicit CheckCity(const std::string& logFile) : log(logFile) {
        log.Clear();
        city.Log = &log;
        city.SceneRoot = &root;
        city.NightLights = &lamps;
        city.Glows = &glows;
        city.GlassGroup = &glass;
        city.PrzygotujMaterialy();
    }
};

std::string LogFile(const char* what) {
    return (fs::temp_directory_path() /
            ("zwtool-check-" + std::string(what) + "-" + std::to_string(::getpid()) + ".txt"))
        .string();
}

// The city's errors from index `from` on, each already naming file and line.
void TakeCityErrors(const tmiasto& c, size_t from, const std::string& file, CheckReport& report) {
    // Starting at from lets each route report only the errors that its own reading added.
    const auto& e = c.Errors();
    for (size_t i = from; i < e.size(); ++i)
        report.Add(e[i].find(", line ") == std::string::npos ? file + ": " + e[i] : e[i]);
}

std::vector<std::string> RoutesOf(const std::string& mapName) {
    // Drops the four-character extension and adds "_": for example, "City.ms1" gives "City_",
    // which matches "City_2.rs1".
    std::string stem = mapName.substr(0, mapName.size() - 4) + "_";
    std::vector<std::string> routes;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(AppPath("Maps"), ec)) {
        std::string n = e.path().filename().string();
        if (e.path().extension() == ".rs1" && n.rfind(stem, 0) == 0) routes.push_back(n);
    }
    std::sort(routes.begin(), routes.end());
    return routes;
}

void CheckCityFiles(const std::string& mapName, CheckReport& report) {
    std::string logFile = LogFile("map");
    {
        // The block ends the city and its logger before the log file is removed.
        CheckCity c(logFile);
        const std::string file = "Maps\\" + mapName;
        try {
            // A throw from the map's reader is reported, but its routes are still read afterwards.
            c.city.WczytajMape(mapName);
        } catch (const std::exception& e) {
            report.Add(std::string(e.what()).find(", line ") == std::string::npos ? file + ": " + e.what()
                                                                                  : e.what());
        }
        TakeCityErrors(c.city, 0, file, report);
        // The map's own route, then every route made for it.
        std::vector<std::string> routes{mapName};
        for (const std::string& r : RoutesOf(mapName))
            routes.push_back(r);
        for (const std::string& r : routes) {
            // The count is taken before reading, so that TakeCityErrors reports only this route's
            // new errors.
            size_t before = c.city.Errors().size();
            try {
                c.city.WczytajTrase(r);
            } catch (const std::exception& e) {
                // Unlike the map's own errors, route exceptions always get the route's file name
                // in front.
                report.Add("Maps\\" + r + ": " + e.what());
            }
            TakeCityErrors(c.city, before, "Maps\\" + r, report);
        }
    }
    std::error_code ec;
    fs::remove(logFile, ec);
}

void CheckLanes(const ttory& lanes, const std::string& file, CheckReport& report) {
    // Nodes follow the segments and the node count, one a line.
    for (int k = 1; k <= lanes.NodeCount; ++k) {
        // Nodes are indexed from 1, matching their numbering in the file.
        const ToryNode& n = lanes.Nodes[size_t(k)];
        int line = lanes.SegmentCount + 2 + k;
        if (n.OutCount == 0)
            report.At(file, line, "node " + std::to_string(k) + " has no exit: cars stop there");
        if (n.InCount == 0)
            report.At(file, line, "node " + std::to_string(k) + " has no entry: no car reaches it");
    }
}

void CheckTraffic(const std::string& mapName, CheckReport& report) {
    std::string name = mapName.substr(0, mapName.size() - 4);
    const std::string lanesFile = "Maps\\" + name + ".vt1", listFile = "Maps\\" + name + ".tr1";
    bool hasLanes = FileExists(AppPath(lanesFile)), hasList = FileExists(AppPath(listFile));
    if (!hasLanes && !hasList) return; // a map without traffic
    if (!hasLanes) report.Add(lanesFile + ": missing (the vehicle list " + listFile + " needs it)");
    if (!hasList) report.Add(listFile + ": missing (the lanes " + lanesFile + " have no vehicles)");
    // The traffic is read only when both files exist.
    if (!hasLanes || !hasList) return;
    Scene scene;
    SceneNode* trbaza = scene.Root().Add<SceneNode>("srsw")->Add<SceneNode>("trbaza");
    // The traffic frame is set on trbaza before the traffic loads under it.
    SetTrafficFrame(*trbaza);
    tpoje traffic;
    traffic.Parent = trbaza;
    try {
        traffic.WczytajRuch(name);
    } catch (const std::exception& e) {
        std::string what = e.what();
        report.Add(what.find(", line ") == std::string::npos ? lanesFile + ": " + what : what);
        // When reading fails there are no lanes to look over, so the check ends here.
        return;
    }
    for (const std::string& p : traffic.LoadProblems)
        report.Add(p);
    // Lanes can be null, in which case the node check is skipped.
    if (traffic.Lanes) CheckLanes(*traffic.Lanes, lanesFile, report);
}

} // namespace

void CheckMap(const std::string& mapName, CheckReport& report) {
    CheckCityFiles(mapName, report);
    CheckTraffic(mapName, report);
}

} // namespace zwtool
