// The traffic manager with its scene: loading the lane file and the vehicle
// list with their models, the log, the vehicles' place and heading, and the
// demo city's traffic over 100 s.
#include "TrafficTestSupport.h"

#include "platform/scene/Scene.h"
#include "traffic/TrafficFrame.h"
#include "traffic/tpoje.h"
#include "util/Errors.h"
#include "util/JsonWriter.h"
#include "util/Paths.h"
#include "util/Random.h"
#include "util/tzdlogger.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

using namespace zw;
using namespace trafficttest;
namespace fs = std::filesystem;

namespace {

// Map name of the demo city, given to WczytajRuch; the demo tests expect 14 vehicles from it.
const char* kDemoMap = "Tralnik_101-1_DP_4.33-13.27";

// A traffic frame in a scene, an object log and the traffic on it, in an
// application folder: the demo's, or a temporary one with the fixture maps
// and the demo's car folders.
class TrafficTest : public ::testing::Test {
  protected:
    // Builds a fresh temporary application folder holding the fixture tree, so a test can
    // overwrite a map file there. TearDown deletes the folder.
    void UseFixtures() {
        char tmpl[] = "/tmp/zwtraffic-XXXXXX";
        // mkdtemp fills in the XXXXXX in place and returns null on failure. A failing ASSERT
        // returns only from this helper, not from the test.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::copy(std::string(ZW_TEST_DIR) + "/traffic/fixtures", dir, fs::copy_options::recursive);
        for (const char* car : {"Kaira", "Pika", "Furgon"})
            fs::create_directory_symlink(fs::path(ZW_GAME_DIR) / "model" / car, dir / "model" / car);
        SetAppDir(dir.string());
    }
    void UseDemo() { SetAppDir(ZW_GAME_DIR); }
    // Each test gets its own log folder and a cleared log. The bodies hang under "trbaza", a child
    // of "srsw", which is made the traffic frame before the tpoje is built.
    void SetUp() override {
        char tmpl[] = "/tmp/zwtrafficlog-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        logDir = tmpl;
        log = std::make_unique<tzdlogger>((logDir / "MapLog.txt").string());
        log->Clear();
        trbaza = scene.Root().Add<SceneNode>("srsw")->Add<SceneNode>("trbaza");
        SetTrafficFrame(*trbaza);
        traffic = std::make_unique<tpoje>();
        traffic->Parent = trbaza;
        traffic->Log = log.get();
    }
    void TearDown() override {
        // The traffic goes before its folders. The error_code overloads keep a failed removal from
        // throwing.
        traffic.reset();
        std::error_code ec;
        // dir is empty when the test used UseDemo, and then nothing is removed.
        if (!dir.empty()) fs::remove_all(dir, ec);
        fs::remove_all(logDir, ec);
    }
    std::vector<std::string> LogLines() {
        std::ifstream in(logDir / "MapLog.txt", std::ios::binary);
        std::vector<std::string> out;
        std::string l;
        while (std::getline(in, l)) {
            // The log may end lines with CR LF; the CR is dropped so the whole-line comparison at
            // the end matches.
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }

    Scene scene;
    SceneNode* trbaza = nullptr;
    fs::path dir, logDir;
    std::unique_ptr<tzdlogger> log;
    std::unique_ptr<tpoje> traffic;
};

} // namespace

TEST_F(TrafficTest, BadVehicleLinesAreLoggedAndSkippedAndLeaveNoEmptyNode) {
    UseFixtures();
    traffic->WczytajRuch("Rondo");
    ASSERT_EQ(traffic->Lanes->SegmentCount, 5);
    EXPECT_EQ(traffic->Lanes->ExtraCount, 1);
    ASSERT_EQ(traffic->VehicleCount, 3);
    EXPECT_EQ(trbaza->ChildCount(), 3u) << "one body per vehicle, none from the lines that failed";
    // Index 0 is unused because vehicles are numbered from 1; vehicle i is expected on segment
    // wantSeg[i].
    int wantSeg[] = {0, 1, 2, 4};
    for (int i = 1; i <= 3; ++i) {
        const ttr& v = *traffic->Vehicles[size_t(i)];
        EXPECT_EQ(v.Position.Seg, wantSeg[i]);
        EXPECT_EQ(v.Position.Param, 0.5);
        EXPECT_EQ(v.Speed, 8.0);
        EXPECT_EQ(v.BodyLength, 6.0);
        ASSERT_NE(v.Model, nullptr);
        EXPECT_GT(v.Model->TriangleCount(), 50u);
        EXPECT_EQ(v.Body->Parent(), trbaza);
    }
    EXPECT_EQ(traffic->Vehicles[1]->Model->Name(), "kaira.3ds");
    auto lines = LogLines();
    auto has = [&](const std::string& want) {
        for (const std::string& l : lines)
            if (l.find(want) != std::string::npos) return true;
        return false;
    };
    const char* expected[] = {
        "ruch uliczny Maps\\Rondo.vt1",
        "Maps\\Rondo.vt1[1]:5..ok",
        "Maps\\Rondo.vt1[13]:5 2.5..ok",
        "ruch uliczny Maps\\Rondo.tr1",
        "Maps\\Rondo.tr1[1]:model\\Kaira\\,1,Czerwona..ok",
        "Maps\\Rondo.tr1[2]:model\\Pika\\,99,Zolta",
        "cla- ERangeError -WYJ- Maps\\Rondo.tr1, line 2: segment 99 does not exist (the lanes have 5 "
        "segments)",
        "cla- EConvertError -WYJ- Maps\\Rondo.tr1, line 3: expected folder, segment, texture set",
        "cla- EConvertError -WYJ- Maps\\Rondo.tr1, line 4: \"x\" is not a segment number",
        "cla- EInOutError -WYJ- Maps\\Rondo.tr1, line 5: ",
        "cla- EInOutError -WYJ- Maps\\Rondo.tr1, line 6: ",
        "cla- EConvertError -WYJ- Maps\\Rondo.tr1, line 7: expected folder, segment, texture set",
        "Maps\\Rondo.tr1[8]:model\\Pika\\,2,Zolta..ok",
        "Maps\\Rondo.tr1[9]:model\\Furgon\\,4,NieMa..ok",
        "koniec ruchu",
    };
    for (const char* e : expected)
        EXPECT_TRUE(has(e)) << e;
    // On any failure the whole log is printed, to show what was written instead.
    if (HasFailure())
        for (const std::string& l : lines)
            std::printf("%s\n", l.c_str());
    // The missing texture set leaves the car untextured, said in the log.
    EXPECT_TRUE(has("-WYJ- Maps\\Rondo.tr1, line 9: ")) << "texture problems";
    EXPECT_EQ(lines.back(), "koniec ruchu");
    // At least the six failed lines, 2 to 7, are kept as problems.
    EXPECT_GE(traffic->LoadProblems.size(), 6u);
}

TEST_F(TrafficTest, MoreThanThirtyTwoVehicleLinesLeaveTheRestOut) {
    UseFixtures();
    std::string list;
    for (int i = 0; i < 34; ++i)
        list += "model\\Pika\\," + std::to_string(i % 5 + 1) + ",Zolta\n";
    std::ofstream(dir / "Maps" / "Rondo.tr1", std::ios::binary) << list;
    traffic->WczytajRuch("Rondo");
    EXPECT_EQ(traffic->VehicleCount, 32);
    EXPECT_EQ(trbaza->ChildCount(), 32u);
    ASSERT_EQ(traffic->LoadProblems.size(), 2u);
    EXPECT_NE(traffic->LoadProblems[0].find("line 33: more than 32 vehicles"), std::string::npos);
}

TEST_F(TrafficTest, ALaneFileErrorIsThrownAndNamesItsLine) {
    UseFixtures();
    std::ofstream(dir / "Maps" / "Rondo.vt1", std::ios::binary)
        << "2\n1 2 40\n2 7 40\n2\n0 0 1 0\n9 0 1 0\n0\n";
    try {
        traffic->WczytajRuch("Rondo");
        ADD_FAILURE() << "loaded";
    } catch (const ERangeError& e) {
        EXPECT_NE(std::string(e.what()).find("Rondo.vt1, line 3: node 7 does not exist"), std::string::npos)
            << e.what();
    }
    // After the throw no vehicle and no body is left.
    EXPECT_EQ(traffic->VehicleCount, 0);
    EXPECT_EQ(trbaza->ChildCount(), 0u);
}

TEST_F(TrafficTest, ACarStandsAtItsLanePointInTheSceneWithItsNoseAlongTheLane) {
    UseFixtures();
    traffic->WczytajRuch("Rondo");
    traffic->Rusz(0.02);
    // Vehicle 1 is on segment 1, straight along +p (east on the map) at q 0.
    const ttr& v = *traffic->Vehicles[1];
    ASSERT_EQ(v.Position.Seg, 1);
    EXPECT_NEAR(v.Rear.q, 0, 1e-9);
    Vec3 at = v.Body->AbsolutePosition();
    // The scene position is (15 - p, 0, -15 - q): p runs along scene -X and q along scene -Z from
    // an offset of 15.
    EXPECT_NEAR(at.x, 15 - v.Rear.p, 1e-4);
    EXPECT_NEAR(at.y, 0, 1e-4);
    EXPECT_NEAR(at.z, -15 - v.Rear.q, 1e-4);
    // The car's model points along its +y: heading east, that is scene -X.
    Vec3 nose = v.Model->LocalToWorld({0, 1, 0}) - v.Model->LocalToWorld({0, 0, 0});
    EXPECT_NEAR(nose.x, -1, 1e-5);
    EXPECT_NEAR(nose.z, 0, 1e-5);
    Vec3 up = v.Model->LocalToWorld({0, 0, 1}) - v.Model->LocalToWorld({0, 0, 0});
    EXPECT_NEAR(up.y, 1, 1e-5) << "upright";
    // On the loop the nose keeps pointing from the rear point to the front point.
    for (int f = 0; f < 2000; ++f) {
        traffic->Rusz(0.02);
        for (int i = 1; i <= traffic->VehicleCount; ++i) {
            const ttr& c = *traffic->Vehicles[size_t(i)];
            Vec3 n = c.Model->LocalToWorld({0, 1, 0}) - c.Model->LocalToWorld({0, 0, 0});
            // Lane points go into the frame with q as local x and p as local y, the same mapping
            // for the rear and the nose.
            Vec3 r = trbaza->LocalToWorld({float(c.Rear.q), float(c.Rear.p), 0});
            Vec3 fr = trbaza->LocalToWorld({float(c.Nose.q), float(c.Nose.p), 0});
            Vec3 want = Normalized(fr - r);
            // The dot of two unit vectors within 1e-4 of 1 allows an angle of about 0.8 degrees.
            ASSERT_NEAR(Dot(n, want), 1, 1e-4) << "vehicle " << i << " frame " << f;
        }
    }
}

TEST_F(TrafficTest, TheDemoCityDrivesWithoutJumpsAtSeedsSevenEightAndNine) {
    UseDemo();
    traffic->WczytajRuch(kDemoMap);
    ASSERT_EQ(traffic->VehicleCount, 14);
    // The message is evaluated only on failure, that is when LoadProblems is not empty, so [0]
    // exists then.
    EXPECT_TRUE(traffic->LoadProblems.empty()) << traffic->LoadProblems[0];
    const double dt = 0.02;
    std::map<int, std::set<int>> exitsTaken; // junction node -> segments entered from it
    for (int seed : {7, 8, 9}) {
        // Each seed loads its own tpoje into the same frame, next to the fixture's traffic.
        tpoje run;
        run.Parent = trbaza;
        run.WczytajRuch(kDemoMap);
        RandomSeed(uint64_t(seed));
        // Sized 15 so vehicles 1 to 14 index directly.
        std::vector<LanePoint> prev(15);
        std::vector<int> prevSeg(15);
        for (int i = 1; i <= run.VehicleCount; ++i) {
            prev[size_t(i)] = run.Lanes->Punkt(run.Vehicles[size_t(i)]->Position);
            prevSeg[size_t(i)] = run.Vehicles[size_t(i)]->Position.Seg;
        }
        int atLimit = 0;
        for (int f = 1; f <= 5000; ++f) {
            run.Rusz(dt);
            for (int i = 1; i <= run.VehicleCount; ++i) {
                const ttr& v = *run.Vehicles[size_t(i)];
                double moved = Dist(prev[size_t(i)], v.Rear);
                // The rear moves at most one frame at the current speed: 50 km/h is 13.89 m/s, so
                // 0.278 m per frame, plus 0.011 m of chord tolerance.
                ASSERT_LE(moved, v.Speed * dt + 0.011)
                    << "seed " << seed << " frame " << f << " vehicle " << i;
                ASSERT_NEAR(Dist(v.Rear, v.Nose), v.BodyLength, 0.011)
                    << "seed " << seed << " frame " << f << " vehicle " << i;
                // The speed may exceed 50 km/h by one frame's rise, 1 m/s² times dt.
                ASSERT_LE(v.Speed, 50 / 3.6 + dt);
                // A segment change records the segment entered under the node it leaves from.
                if (v.Position.Seg != prevSeg[size_t(i)])
                    exitsTaken[run.Lanes->Segments[size_t(v.Position.Seg)].From].insert(v.Position.Seg);
                double limit = run.Lanes->Segments[size_t(v.Position.Seg)].SpeedLimit;
                // Counts vehicle-frames within 2 dt (0.04 m/s) of the segment limit. The check
                // after the loop wants more than 35000 of the 70000 in each seed.
                atLimit += std::fabs(v.Speed - limit) <= 2 * dt;
                prev[size_t(i)] = v.Rear;
                prevSeg[size_t(i)] = v.Position.Seg;
            }
        }
        EXPECT_GT(atLimit, 14 * 5000 / 2) << "most of the time the cars drive at their segment's limit";
    }
    int junctionsWithTwoWays = 0;
    // The exits are gathered over all three seeds, so a junction counts once it has seen two
    // different segments taken from it.
    for (auto& [node, exits] : exitsTaken)
        junctionsWithTwoWays += exits.size() >= 2;
    EXPECT_GE(junctionsWithTwoWays, 8) << "cars take different ways at junctions";
}

TEST_F(TrafficTest, TheTraceHoldsTheNodeStepAndEveryVehicle) {
    UseDemo();
    traffic->WczytajRuch(kDemoMap);
    RandomSeed(5);
    JsonWriter w;
    for (int f = 0; f < 3; ++f)
        traffic->Rusz(0.02);
    w.BeginObject();
    traffic->TraceFields(w);
    w.EndObject();
    const std::string& t = w.Text();
    // rfind at position 0 is a prefix test: the trace must open with the frame record showing
    // frame 3.
    EXPECT_EQ(t.rfind("{\"traffic\":[{\"rec\":\"F\",\"frame\":3,\"node\":", 0), 0u) << t.substr(0, 80);
    size_t vehicles = 0;
    // Counts each vehicle record by its "rec":"V" key.
    for (size_t at = t.find("\"rec\":\"V\""); at != std::string::npos; at = t.find("\"rec\":\"V\"", at + 1))
        ++vehicles;
    EXPECT_EQ(vehicles, 14u);
    // "i":14, shows the last vehicle is present; the other keys must each appear somewhere in the
    // trace.
    for (const char* key : {"\"i\":14,", "\"seg\":", "\"t\":", "\"speed\":", "\"p\":", "\"q\":", "\"fseg\":",
                            "\"ft\":", "\"roll\":", "\"X\":", "\"Z\":"})
        EXPECT_NE(t.find(key), std::string::npos) << key;
}
