// zwtool traffic: a map's lanes and vehicles run headless by the game's own
// traffic code, printing the random node step and every vehicle per frame,
// for map makers checking a lane network and for tests against a model.
#include "platform/scene/Scene.h"
#include "tools/zwtool/Command.h"
#include "traffic/TrafficFrame.h"
#include "traffic/tpoje.h"
#include "util/Errors.h"
#include "util/NumText.h"
#include "util/Paths.h"
#include "util/Random.h"

#include <cstdio>
#include <unistd.h>

namespace {

// By default the run uses seed 1, 0.02 s per frame and 100 frames, with no lane dump.
struct Options {
    std::string map, app;
    long long seed = 1;
    double dt = 0.02;
    long frames = 100;
    bool lanes = false;
};

void Parse(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value, or throws an error naming the option when
        // none is left.
        auto value = [&](const char* what) -> const std::string& {
            if (i + 1 >= args.size()) throw zw::EConvertError(a + " needs " + what);
            return args[++i];
        };
        if (a == "--seed")
            o.seed = zw::ParseInt(value("a number"));
        else if (a == "--dt")
            o.dt = zw::ParseFloat(value("seconds"));
        else if (a == "--frames")
            o.frames = zw::ParseInt(value("a count"));
        else if (a == "--lanes")
            o.lanes = true;
        else if (a == "--app")
            o.app = value("a folder");
        else if (a.rfind("--", 0) == 0)
            throw zw::EConvertError("unknown option " + a);
        else if (o.map.empty())
            o.map = a;
        else
            throw zw::EConvertError("one map name only, not also " + a);
    }
    if (o.map.empty()) throw zw::EConvertError("which map? (its name without .ms1)");
    // "tram.ms1" becomes "tram". A name of exactly ".ms1" is kept, because the name must be longer
    // than 4 characters.
    if (o.map.size() > 4 && o.map.substr(o.map.size() - 4) == ".ms1") o.map.resize(o.map.size() - 4);
    // !(dt >= 0) also rejects NaN, and a dt of 0 is allowed.
    if (!(o.dt >= 0) || o.dt > 3600) throw zw::EConvertError("--dt must be 0 to 3600");
    if (o.frames < 0 || o.frames > 10000000) throw zw::EConvertError("--frames must be 0 to 10000000");
}

void PrintLanes(const zw::ttory& t) {
    std::printf("# S segment from to limit (m/s) kmh length (m)\n");
    for (int s = 1; s <= t.SegmentCount; ++s) {
        const zw::TorySegment& g = t.Segments[size_t(s)];
        std::printf("S %d from %d to %d limit %.4f kmh %.4f length %.4f\n", s, g.From, g.To, g.SpeedLimit,
                    g.SpeedLimit * 3.6, g.Length);
    }
    std::printf("# N node p q tp tq, outs, OutPos, ins, InPos\n");
    for (int k = 1; k <= t.NodeCount; ++k) {
        const zw::ToryNode& n = t.Nodes[size_t(k)];
        std::printf("N %d p %.4f q %.4f tp %.4f tq %.4f out", k, n.p, n.q, n.tp, n.tq);
        // A node's out and in lists are 1-based, up to OutCount and InCount.
        for (int i = 1; i <= n.OutCount; ++i)
            std::printf(" %d", n.Out[size_t(i)]);
        std::printf(" outpos %d in", n.OutPos);
        for (int i = 1; i <= n.InCount; ++i)
            std::printf(" %d", n.In[size_t(i)]);
        std::printf(" inpos %d\n", n.InPos);
    }
    std::printf("# E entry integer number\n");
    for (int k = 1; k <= t.ExtraCount; ++k)
        std::printf("E %d %d %.4f\n", k, t.Extra[size_t(k)].Key, t.Extra[size_t(k)].Value);
}

// LastStep holds the node step of the latest Rusz. Each frame prints one F line, then one V line
// per vehicle, all tagged with the running Steps count.
void PrintFrame(const zw::tpoje& traffic) {
    const auto& s = traffic.LastStep;
    std::printf("F %lld node %d outpos %d out %d\n", traffic.Steps, s.Node, s.OutPos, s.Out);
    for (int i = 1; i <= traffic.VehicleCount; ++i) {
        const zw::ttr& v = *traffic.Vehicles[size_t(i)];
        double x = 0, z = 0;
        // ScenePlace fills x and z for vehicle i; both start at 0 before the call.
        traffic.ScenePlace(i, x, z);
        std::printf(
            "V %lld %d seg %d t %.6f speed %.4f p %.4f q %.4f fseg %d ft %.6f roll %.4f X %.4f Z %.4f\n",
            traffic.Steps, i, v.Position.Seg, v.Position.Param, v.Speed, v.Rear.p, v.Rear.q, v.Front.Seg,
            v.Front.Param, v.Roll, x, z);
    }
}

int Traffic(const std::vector<std::string>& args) {
    Options o;
    try {
        Parse(args, o);
        // With --app the process enters the folder and gives SetAppDir the absolute working
        // directory. If getcwd fails, SetAppDir is skipped. Without --app the current directory is
        // used as it is.
        if (!o.app.empty()) {
            if (::chdir(o.app.c_str()) != 0) throw zw::EInOutError("cannot enter folder \"" + o.app + "\"");
            char cwd[4096];
            if (::getcwd(cwd, sizeof cwd)) zw::SetAppDir(cwd);
        }
        // The game's traffic frame under a scene of its own; no renderer.
        zw::Scene scene;
        // The "trbaza" node under "srsw" is passed to both SetTrafficFrame and traffic.Parent
        // before WczytajRuch is called.
        zw::SceneNode* trbaza = scene.Root().Add<zw::SceneNode>("srsw")->Add<zw::SceneNode>("trbaza");
        zw::SetTrafficFrame(*trbaza);
        zw::tpoje traffic;
        traffic.Parent = trbaza;
        traffic.WczytajRuch(o.map);
        // Load problems go to stderr and do not stop the run or change the exit code.
        for (const std::string& p : traffic.LoadProblems)
            std::fprintf(stderr, "zwtool traffic: %s\n", p.c_str());
        std::printf("# %s: %d segments, %d nodes, %d vehicles; seed %lld, dt %s s, %ld frames\n",
                    o.map.c_str(), traffic.Lanes->SegmentCount, traffic.Lanes->NodeCount,
                    traffic.VehicleCount, o.seed, zw::FloatText(o.dt).c_str(), o.frames);
        if (o.lanes) PrintLanes(*traffic.Lanes);
        // The seed is set after WczytajRuch, just before the first Rusz.
        zw::RandomSeed(uint64_t(o.seed));
        for (long f = 0; f < o.frames; ++f) {
            // Each frame advances by dt and then prints, so with --frames 0 only the header (and
            // lanes) appear.
            traffic.Rusz(o.dt);
            PrintFrame(traffic);
        }
        // The exit code is 0 after a full run, even with load problems; any exception gives 2.
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zwtool traffic: %s\n", e.what());
        return 2;
    }
}

zwtool::CommandRegistrar
    reg("traffic",
        "traffic MAPNAME [--seed N] [--dt S] [--frames F] [--lanes] [--app DIR]   a map's "
        "lanes and vehicles run headless, per frame the node step (F) and each vehicle (V)",
        &Traffic);
} // namespace
