// zwtool map and zwtool route: what a map builds and what a route reads,
// one record a line, by the same city object the game loads.
#include "city/tmiasto.h"
#include "platform/scene/ProxyNode.h"
#include "tools/zwtool/CityView.h"
#include "tools/zwtool/Command.h"
#include "util/Cp1250.h"
#include "util/Errors.h"
#include "util/Fields.h"
#include "util/NumText.h"
#include "util/Paths.h"
#include "util/Random.h"
#include "util/tzdlogger.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace zw;

// Holds the settings for both map and route. Parse accepts --screenshot, --dusk, --at and --ticks
// only for map, and --seed and --clock only for route; elsewhere they fall through to "unknown
// option". clock defaults to 12:00:00.
struct Options {
    std::string map, route, app, screenshot;
    bool dusk = false;
    bool at = false;
    double atX = 0, atY = 0, atTurn = 0;
    int ticks = 0;
    uint64_t seed = 1;
    double clock = EncodeTime(12, 0, 0);
};

Options Parse(const std::vector<std::string>& args, bool route) {
    Options o;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as this option's value by advancing i. When none is left, it
        // throws an EConvertError that names the option.
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) throw EConvertError(a + " needs " + what);
            return args[++i];
        };
        if (a == "--app")
            o.app = value("a folder");
        else if (a == "--screenshot" && !route)
            o.screenshot = value("a PNG file");
        else if (a == "--dusk" && !route)
            o.dusk = true;
        else if (a == "--at" && !route) {
            // The value is split into comma fields, so "--at 10,20,90" sets atX 10, atY 20 and
            // atTurn 90.
            const std::string& v = value("x,y,turn");
            o.at = true;
            o.atX = ParseFloat(CommaField(v, 0));
            o.atY = ParseFloat(CommaField(v, 1));
            o.atTurn = ParseFloat(CommaField(v, 2));
        } else if (a == "--ticks" && !route)
            o.ticks = ParseInt(value("a number of ticks"));
        else if (a == "--seed" && route)
            o.seed = uint64_t(std::stoull(value("a number")));
        else if (a == "--clock" && route)
            o.clock = ParseTime(value("a time hh:mm:ss"));
        else if (!a.empty() && a[0] == '-')
            throw EConvertError("unknown option " + a);
        else
            files.push_back(a);
    }
    // Files are counted after all options are read, so they may sit anywhere among them. map needs
    // exactly one file; route needs two, the map first and then the route.
    if (files.size() != (route ? 2u : 1u))
        throw EConvertError(route ? "give a map and a route file" : "give a map file");
    // A negative tick count, or one above a million, is refused before any folder is entered.
    if (o.ticks < 0 || o.ticks > 1000000) throw EConvertError("--ticks must be 0 to 1000000");
    o.map = files[0];
    if (route) o.route = files[1];
    return o;
}

// The city of a map: an application folder (given, or the map's folder's
// parent) as the current directory and a private object log.
struct ToolCity {
    // scene is declared first because the four node references below are initialised from it in
    // declaration order. The constructor then hands those nodes to city.
    Scene scene;
    SceneNode& root = *scene.Root().Add<SceneNode>("srsw");
    SceneNode& lamps = *scene.Root().Add<SceneNode>("swiatelka");
    SceneNode& glows = *scene.Root().Add<SceneNode>("swiatelka2");
    SceneNode& glass = *scene.Root().Add<SceneNode>("szybki");
    // The log is owned here and city only gets the raw pointer. The destructor deletes the log's
    // file.
    std::unique_ptr<tzdlogger> log;
    tmiasto city;
    std::string mapName;

    explicit ToolCity(const Options& o) {
        namespace fs = std::filesystem;
        // The map path is made absolute before the chdir below, so a relative argument still names
        // the same file afterwards.
        fs::path map = fs::absolute(ResolvePath(o.map));
        // By default the app is the map's grandparent folder: "/g/Maps/a.ms1" gives "/g".
        std::string app = o.app.empty() ? map.parent_path().parent_path().string() : o.app;
        if (::chdir(app.c_str()) != 0) throw EInOutError("cannot enter folder \"" + app + "\"");
        SetAppDir(fs::absolute(app).string());
        // The city reads "Maps\" + name: a map elsewhere is named from there.
        mapName = fs::relative(map, fs::absolute(app) / "Maps").string();
        // The process id in the file name keeps parallel runs from sharing one log file.
        std::string logFile =
            (fs::temp_directory_path() / ("zwtool-map-" + std::to_string(::getpid()) + ".txt")).string();
        log = std::make_unique<tzdlogger>(logFile);
        log->Clear();
        city.Log = log.get();
        city.SceneRoot = &root;
        city.NightLights = &lamps;
        city.Glows = &glows;
        city.GlassGroup = &glass;
        // PrzygotujMaterialy is called last, after the log and all four scene groups are set on
        // city.
        city.PrzygotujMaterialy();
    }
    // The error_code form of remove keeps a missing log file from throwing out of the destructor.
    ~ToolCity() {
        std::error_code ec;
        std::filesystem::remove(log->FileName, ec);
    }
};

std::string Pos(const SceneNode& n) {
    const Vec3& p = n.Position();
    char buf[200];
    std::snprintf(buf, sizeof buf, "at %.3f %.3f %.3f turn %.1f pitch %.1f roll %.1f", p.x, p.y, p.z,
                  double(n.TurnAngle()), double(n.PitchAngle()), double(n.RollAngle()));
    return buf;
}

void PrintMap(const tmiasto& c) {
    // Entries without a node are skipped. A proxy is labelled with the map line of its master,
    // found by a linear scan of Built(); it shows 0 when the master is not among them.
    for (const auto& b : c.Built()) {
        if (!b.node) continue;
        std::string what = NodeKindName(b.node->Kind());
        if (b.node->Kind() == NodeKind::Proxy) {
            const SceneNode* m = static_cast<const ProxyNode*>(b.node)->Master();
            what += " of line " + std::to_string([&] {
                        for (const auto& o : c.Built())
                            if (o.node == m) return o.line;
                        return 0;
                    }());
        }
        std::printf("object %s line %d %s %s\n", b.key.c_str(), b.line, what.c_str(), Pos(*b.node).c_str());
    }
    // Stops are numbered 0 to StopMax, clipped to Stops.size(), and numbers for which Stop()
    // returns null are left out.
    for (int n = 0; n <= c.StopMax && size_t(n) < c.Stops.size(); ++n) {
        const TStopRec* s = c.Stop(n);
        if (!s) continue;
        std::printf("stop %d \"%s\" at %.3f %.3f radius %.1f", n, Cp1250ToUtf8(s->Name).c_str(), s->X, s->Y,
                    s->Radius);
        if (s->HasPlatform)
            std::printf(" platform %.3f %.3f angle %.1f size %.2f x %.2f", s->PlatformX, s->PlatformY,
                        s->PlatformAngle, s->PlatformWidth, s->PlatformDepth);
        std::printf("\n");
    }
    // Signals are indexed from 1 up to and including liczba_syg.
    for (int i = 1; i <= c.liczba_syg; ++i)
        std::printf("signal %d period %d counter %d shows %s\n", i, c.Signals[size_t(i)].Period,
                    c.Signals[size_t(i)].Counter, SignalAspectName(c.Signals[size_t(i)].Aspect));
    std::printf("fuel %.2f\n", double(c.Fuel));
    std::printf("models loaded %d, planes loaded %d\n", c.ModelLoads(), c.PlaneLoads());
    // Lists every material of the three libraries with its texture path, or "-" when it has none.
    for (const MaterialLibrary* lib : {&c.ModelMaterials, &c.GroundMaterials, &c.ScriptMaterials})
        for (size_t i = 0; i < lib->Count(); ++i)
            std::printf("material %s \"%s\" %s\n", lib->Name().c_str(), lib->At(i)->Name().c_str(),
                        lib->At(i)->HasTexture() ? lib->At(i)->Texture()->path.c_str() : "-");
}

void PrintErrors(const tmiasto& c) {
    for (const std::string& e : c.Errors())
        std::printf("error %s\n", e.c_str());
}

int MapCommand(const std::vector<std::string>& args) {
    try {
        Options o = Parse(args, false);
        ToolCity t(o);
        int rc = 0;
        try {
            // A failed load prints an error line and sets exit 1, and whatever was built still
            // prints below. Option and folder errors reach the outer catch and give exit 2.
            t.city.WczytajMape(t.mapName);
        } catch (const std::exception& e) {
            std::printf("error %s\n", e.what());
            rc = 1;
        }
        // Each tick calls ZmienSwiatla once, after loading and before printing, so the signal
        // lines show the state after N ticks.
        for (int i = 0; i < o.ticks; ++i)
            t.city.ZmienSwiatla();
        PrintMap(t.city);
        PrintErrors(t.city);
        if (!o.screenshot.empty()) {
            // From behind the first bus start of the map's own route.
            try {
                // A failure to read the route is printed but does not change the exit code.
                t.city.WczytajTrase(t.mapName);
            } catch (const std::exception& e) {
                std::printf("error %s\n", e.what());
            }
            zwtool::CityViewOptions v;
            v.screenshot = o.screenshot;
            v.dusk = o.dusk;
            // Index 1 of BusStart is the first start.
            v.x = float(t.city.BusStart[1].X);
            v.z = float(t.city.BusStart[1].Z);
            v.turn = float(t.city.BusStart[1].Heading);
            // --at replaces both the start's position and its heading.
            if (o.at) {
                // A camera 12 m behind the point given in map coordinates.
                v.x = float(15 - o.atX);
                v.z = float(o.atY - 15);
                v.turn = float(o.atTurn);
            }
            // With --screenshot the exit code is ScreenshotCity's, not rc.
            return zwtool::ScreenshotCity(t.scene, t.lamps, t.glows, v);
        }
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zwtool map: %s\n", e.what());
        return 2;
    }
}

int RouteCommand(const std::vector<std::string>& args) {
    try {
        Options o = Parse(args, true);
        ToolCity t(o);
        // The seed and the clock are fixed before WczytajMape and WczytajTrase run. The lambda
        // captures o by reference; o is declared before t, so it outlives t.city.
        RandomSeed(o.seed);
        t.city.TimeOfDayNow = [&] { return o.clock; };
        int rc = 0;
        try {
            t.city.WczytajMape(t.mapName);
            std::string route = o.route;
            // A route path that exists on disk is rewritten relative to the app's Maps folder, the
            // same form the map name takes. For example, "/g/Maps/x/r" becomes "x/r". Any other
            // value is passed to WczytajTrase as given.
            if (std::filesystem::exists(route))
                route = std::filesystem::relative(std::filesystem::absolute(route),
                                                  std::filesystem::path(AppDir()) / "Maps")
                            .string();
            t.city.WczytajTrase(route);
        } catch (const std::exception& e) {
            std::printf("error %s\n", e.what());
            rc = 1;
        }
        const tmiasto& c = t.city;
        // Starts A1 to A4 are printed every time, even when loading failed.
        for (int i = 1; i <= 4; ++i)
            std::printf("start A%d X %.3f Z %.3f heading %.1f\n", i, c.BusStart[size_t(i)].X,
                        c.BusStart[size_t(i)].Z, c.BusStart[size_t(i)].Heading);
        std::printf("time offset %s (clock %s)\n", TimeText(c.TimeOffset).c_str(), TimeText(o.clock).c_str());
        // Route points run from 1 to RouteCount, and " request" is added for request stops.
        for (int i = 1; i <= c.RouteCount; ++i) {
            const TRoutePointRec& p = *c.RoutePoint(i);
            std::printf("point %d stop %d \"%s\" %s%s off %d on %d\n", i, p.StopNo,
                        Cp1250ToUtf8(p.Name).c_str(), TimeText(p.Scheduled).c_str(),
                        p.IsRequest ? " request" : "", p.GetOff, p.GetOn);
        }
        std::printf("points %d\n", c.RouteCount);
        // Next come the line numbers DroppedRequestLines reports, and the city's errors come last.
        for (int line : c.DroppedRequestLines())
            std::printf("dropped request stop line %d\n", line);
        PrintErrors(c);
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zwtool route: %s\n", e.what());
        return 2;
    }
}

zwtool::CommandRegistrar regMap("map",
                                "map FILE.ms1 [--app DIR] [--ticks N] [--screenshot OUT.png [--dusk] [--at "
                                "X,Y,TURN]]   what a map builds, one record a line",
                                &MapCommand);
zwtool::CommandRegistrar
    regRoute("route",
             "route MAP.ms1 ROUTE [--seed N] [--clock HH:MM:SS] [--app DIR]   a route's starts and points",
             &RouteCommand);

} // namespace
