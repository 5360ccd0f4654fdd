// The demo city as the game loads it: every line of the map and the route
// reads, and no two models give one material name two different looks.
#include "DemoTestSupport.h"

#include "city/tmiasto.h"
#include "util/Random.h"
#include "util/tzdlogger.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace zw::demotest {
namespace {

namespace fs = std::filesystem;

TEST(DemoCity, NoTwoModelsGiveOneMaterialNameTwoLooks) {
    // The city's models share one material library, which keeps the first
    // material of a name: a second look under that name would never show.
    struct Look {
        std::string texture, model;
        ThreeDsColor diffuse;
    };
    std::map<std::string, Look> seen;
    int models = 0;
    for (const auto& e : fs::recursive_directory_iterator(Game("scene"))) {
        if (e.path().extension() != ".3ds") continue;
        ThreeDsFile f = Read3dsFile(e.path().string());
        ++models;
        for (const ThreeDsMaterial& m : f.materials) {
            Look look{LowerAscii(m.textureFile), e.path().filename().string(), m.diffuse};
            auto [it, added] = seen.emplace(m.name, look);
            if (added) continue;
            EXPECT_EQ(it->second.texture, look.texture)
                << "material " << m.name << " of " << look.model << " and " << it->second.model;
            EXPECT_TRUE(it->second.diffuse == look.diffuse)
                << "material " << m.name << " of " << look.model << " and " << it->second.model;
        }
    }
    EXPECT_GE(models, 20);
}

TEST(DemoCity, TheMapAndItsRoutesLoadLineByLineWithoutErrors) {
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(Game("").c_str()), 0);
    SetAppDir(Game(""));
    std::string logFile =
        (fs::temp_directory_path() / ("zwdemo-maplog-" + std::to_string(::getpid()))).string();
    for (std::string route : {std::string(kMapName) + ".ms1", std::string(kMapName) + "_linia2.rs1"}) {
        tzdlogger log(logFile);
        log.Clear();
        SceneNode root, lamps, glows, glass;
        tmiasto city;
        city.SceneRoot = &root;
        city.NightLights = &lamps;
        city.Glows = &glows;
        city.GlassGroup = &glass;
        city.Log = &log;
        city.TimeOfDayNow = [] { return 0.3; };
        city.PrzygotujMaterialy();
        RandomSeed(1);
        ASSERT_NO_THROW(city.WczytajMape(std::string(kMapName) + ".ms1"));
        ASSERT_NO_THROW(city.WczytajTrase(route));
        EXPECT_TRUE(city.Errors().empty()) << city.Errors().front();
        EXPECT_GE(city.RouteCount, 3) << route;
        for (int i = 1; i <= city.RouteCount; ++i)
            EXPECT_NE(city.Stop(city.RoutePoint(i)->StopNo), nullptr);
        EXPECT_NE(city.BusStart[1].X, 0);
        EXPECT_EQ(city.liczba_syg, 7);
        // Each repeated model and picture is loaded once: the map keeps the lines
        // of one path together (M3 and ML always load their own copy).
        std::set<std::string> models, planes;
        int ownCopies = 0;
        for (const std::string& line : MapLines()) {
            std::string key = line.substr(0, 2);
            if (key == "M1") models.insert(QuotedPath(line));
            if (key == "L1") models.insert("scene\\lampa.3ds");
            if (key == "M3" || key == "ML") ++ownCopies;
            if (key == "P2" || key == "P3") planes.insert("P" + QuotedPath(line));
            if (key == "B2" || key == "B3") planes.insert("B" + QuotedPath(line));
        }
        EXPECT_EQ(city.ModelLoads(), int(models.size()) + ownCopies + 1); // + the ground
        EXPECT_EQ(city.PlaneLoads(), int(planes.size()));
        std::ifstream in(logFile, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        EXPECT_EQ(text.find("cla- "), std::string::npos) << text.substr(text.find("cla- "), 300);
        // Every entry "name[n]:line" ends with "..ok"; an M2 line's entry is
        // ended when its script starts and closed by "..ok" after the script's own.
        size_t entries = 0, open = 0;
        std::istringstream lines(text);
        for (std::string l; std::getline(lines, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            bool entry = l.find("]:") != std::string::npos;
            entries += entry;
            bool ok = l.size() >= 4 && l.compare(l.size() - 4, 4, "..ok") == 0;
            if (entry && !ok) {
                EXPECT_NE(l.find("]:M2 "), std::string::npos) << l;
                ++open;
            }
            if (l == "..ok") {
                EXPECT_GT(open, 0u);
                --open;
            }
        }
        EXPECT_EQ(open, 0u);
        EXPECT_GT(entries, 300u);
    }
    fs::remove(logFile);
    ASSERT_EQ(::chdir(old), 0);
}

} // namespace
} // namespace zw::demotest
