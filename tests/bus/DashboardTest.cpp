// The dashboard: parts cut into element slots, the update rules, needles
// turning about their longest edge, and a log that does not grow per frame.
#include "BusTestSupport.h"
#include "bus/TPulpit.h"

#include <cmath>

using namespace zw;
using namespace bustest;

namespace {

class Dashboard : public BusFolder {
  protected:
    TPulpit& Build(ModelBuilder m) {
        Model("model/Test/pulpit.3ds", m);
        p.Przygotuj(srsw, log_.get());
        p.Laduj((dir_ / "model/Test/pulpit.3ds").string(), 0.5f, 8, 1);
        p.Buduj();
        return p;
    }
    static ModelBuilder& Lamp(ModelBuilder& m, const std::string& name) {
        ModelBuilder::Triangle(m.Part(name), {0, 0, 0}, {0.01f, 0, 0}, {0, 0.01f, 0});
        return m;
    }
    // Which slot of an element shows (0 none, -1 several).
    static int Showing(const TPulpitObj& e) {
        int shown = 0;
        for (int s = 1; s <= 4; ++s)
            if (e.Slots[size_t(s)] && e.Slots[size_t(s)]->Visible()) shown = shown ? -1 : s;
        return shown;
    }
    TPulpit p;
};

} // namespace

TEST_F(Dashboard, PartsGoIntoSlotsWithTheirAfterBuildState) {
    ModelBuilder m;
    m.Box("panel");
    for (const char* n : {"A1", "A2", "A3", "kon1P_0", "kon1P_1", "CG1", "CG2"})
        Lamp(m, n);
    TPulpit& d = Build(m);
    EXPECT_EQ(d.Model->ObjectCount(), 1u); // only the static panel stays
    EXPECT_EQ(d.Root->Position(), (Vec3{0.5f, 8, 1}));
    EXPECT_EQ(Showing(d.Elements[1]), 2);   // state 1
    EXPECT_EQ(Showing(d.Elements[32]), 1);  // state 0
    EXPECT_EQ(Showing(d.Elements[35]), -1); // no state yet: every slot shows
    EXPECT_EQ(d.Elements[2].Slots[1], nullptr);
    EXPECT_TRUE(Logged("k-przenies A1"));
    d.RightArrowLamp = 1;
    d.Aktualizuj();
    EXPECT_EQ(Showing(d.Elements[35]), 2);
}

TEST_F(Dashboard, DoorPanelsFollowKeyOpenAndRequest) {
    ModelBuilder m;
    for (const char* n : {"A1", "A2", "A3", "a1", "a2", "aA1", "aA2", "aA3", "K1_0", "K1_1"})
        Lamp(m, n);
    TPulpit& d = Build(m);
    struct Case {
        bool key, open, request;
        int a, b, c, dd;
    } cases[] = {
        {false, false, false, 1, 1, 0, 0}, {true, false, false, 0, 1, 1, 0}, {true, false, true, 2, 0, 1, 1},
        {false, true, false, 2, 1, 2, 1},  {true, true, true, 2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + std::to_string(c.open) + std::to_string(c.request));
        d.DoorKey[1] = c.key, d.DoorOpen[1] = c.open, d.DoorRequest[1] = c.request;
        d.Aktualizuj();
        EXPECT_EQ(d.Elements[1].State, c.a);
        EXPECT_EQ(d.Elements[7].State, c.b);
        EXPECT_EQ(d.Elements[20].State, c.c);
        EXPECT_EQ(d.Elements[28].State, c.dd);
        EXPECT_EQ(Showing(d.Elements[1]), c.a + 1);
    }
}

TEST_F(Dashboard, StarterAndEngineLampsAndTheTurnSwitch) {
    ModelBuilder m;
    TPulpit& d = Build(m.Box("panel"));
    struct Case {
        bool starter, engine;
        int l, h;
    } cases[] = {{false, false, 0, 1}, {false, true, 0, 1}, {true, true, 1, 1}, {true, false, 0, 0}};
    for (const Case& c : cases) {
        d.StarterKey = c.starter, d.EngineLamp = c.engine;
        d.Aktualizuj();
        EXPECT_EQ(d.Elements[16].State, c.l);
        EXPECT_EQ(d.Elements[17].State, c.h);
    }
    d.RightTurn = 1;
    d.Aktualizuj();
    EXPECT_EQ(d.Elements[19].State, 2);
    d.RightTurn = 0, d.LeftTurn = 1, d.HazardOn = 1;
    d.Aktualizuj();
    EXPECT_EQ(d.Elements[19].State, 0);
    EXPECT_EQ(d.Elements[12].State, 0);
}

// The numbered marks went to the object log on every frame: four writes a
// frame for as long as the game runs.
TEST_F(Dashboard, TheNumberedMarksAreLoggedOnce) {
    ModelBuilder m;
    TPulpit& d = Build(m.Box("panel"));
    for (int frame = 0; frame < 50; ++frame)
        d.Aktualizuj();
    int marks = 0;
    for (const std::string& l : LogLines())
        if (l == "1" || l == "2" || l == "3" || l == "4") ++marks;
    EXPECT_EQ(marks, 4);
}

TEST_F(Dashboard, ANeedleTurnsAboutItsLongestEdge) {
    ModelBuilder m;
    m.Box("panel");
    // One long thin triangle: the long edge runs from (0.1, 0, 0) up to (0.1, 0, 0.2).
    ModelBuilder::Triangle(m.Part("wsk_0"), {0.1f, 0, 0}, {0.1f, 0, 0.2f}, {0.13f, 0, 0.1f});
    // Every corner at one point: no edge to turn about.
    ModelBuilder::Triangle(m.Part("wsk_1"), {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    TPulpit& d = Build(m);
    TWskazowka& g = d.Gauges[1];
    ASSERT_NE(g.Needle, nullptr);
    EXPECT_EQ(g.Pivot->Position(), (Vec3{0.1f, 0, 0}));
    EXPECT_NEAR(Length(g.Pivot->Up() - Vec3{0, 0, 1}), 0, 1e-6);
    Vec3 tipBefore = d.Root->WorldToLocal(g.Needle->LocalToWorld(g.Needle->Object(0).vertices[2]));
    // Cut out, the needle still stands where the model drew it.
    EXPECT_NEAR(Length(tipBefore - Vec3{0.13f, 0, 0.1f}), 0, 1e-5);
    g.Value = 90;
    d.Aktualizuj();
    Vec3 tip = d.Root->WorldToLocal(g.Needle->LocalToWorld(g.Needle->Object(0).vertices[2]));
    // The tip swings a quarter turn about the edge: same height, same radius.
    EXPECT_NEAR(tip.z, tipBefore.z, 1e-5);
    EXPECT_NEAR(tip.x, 0.1f, 1e-5);
    EXPECT_NEAR(std::fabs(tip.y), 0.03f, 1e-5);
    // Turning is about the needle's own up axis, which the pivot set to the edge.
    EXPECT_FLOAT_EQ(g.Needle->TurnAngle(), 90);
    EXPECT_EQ(d.Gauges[2].Needle, nullptr);
    EXPECT_TRUE(Logged("needle wsk_1 has no edge to turn about: left in the model"));
    EXPECT_GE(d.Model->IndexOf("wsk_1"), 0);
}

TEST_F(BusFolder, TheDashboardIsBuiltOnlyWithTheOption) {
    ModelBuilder m;
    Model("model/Test/body.3ds", m.Box("body"));
    Model("model/Test/pulpit.3ds", ModelBuilder().Box("panel"));
    Description("MO \"body.3ds\"\nPU \"pulpit.3ds\",-0.72,8.25,1.05\n");
    tbusz& b = NewBus();
    EXPECT_EQ(Load(), "");
    EXPECT_FALSE(b.Dashboard3D);
    EXPECT_EQ(b.Pulpit.Model, nullptr);
    tbusz& c = NewBus();
    c.Dashboard3D = true;
    EXPECT_EQ(Load(), "");
    EXPECT_TRUE(c.Dashboard3D);
    ASSERT_NE(c.Pulpit.Model, nullptr);
    EXPECT_EQ(c.Pulpit.Root->Parent(), c.BodyNode);
    // The bus feeds it: 20 m/s on the speedometer is 133.2 degrees.
    c.Naped.Speed = 20;
    c.AktualizujPulpit();
    EXPECT_NEAR(c.Pulpit.Gauges[1].Value, 133.2, 0.02);
    c.Naped.Speed = 2.5f;
    c.AktualizujPulpit();
    EXPECT_DOUBLE_EQ(c.Pulpit.Gauges[1].Value, 0);
}
