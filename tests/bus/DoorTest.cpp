// Doors: leaves hung at their outermost vertices, opened and closed in the
// times their speeds give, glass leaves following.
#include "BusTestSupport.h"
#include "bus/tdrzwi.h"

#include <cmath>

using namespace zw;
using namespace bustest;

namespace {

// Runs a door until its state changes or the time is up; the time it took.
double RunUntil(tdrzwi& d, uint8_t state, double limit, double dt = 0.01) {
    double t = 0;
    while (d.Stan != state && t < limit) {
        d.Animuj(dt);
        t += dt;
    }
    return t;
}

class Doors : public BusFolder {
  protected:
    void Build(const std::string& extra, ModelBuilder m) {
        Model("model/Test/body.3ds", m.Box("body"));
        Description("MO \"body.3ds\"\nO1 6\n" + extra);
        NewBus();
        ASSERT_EQ(Load(), "");
    }
};

} // namespace

TEST_F(Doors, AFoldingDoorOpensToEightyFiveDegreesAndClosesAgain) {
    Build("", ModelBuilder().Door("d1", 'l', 2.0f, true));
    tdrzwi& d = bus->Doors[1];
    ASSERT_TRUE(d.HasLeft);
    // Hinge 1 at the leaf's rear-most vertex, hinge 2 at its front-most.
    EXPECT_EQ(d.LeftHinge1->Position(), (Vec3{-1.25f, 2.0f, 0}));
    EXPECT_NEAR(Length(d.LeftHinge2->Position() - Vec3{0, 0.6f, 0}), 0, 1e-6);
    d.Otworz();
    EXPECT_EQ(d.Stan, tdrzwi::Opening);
    double t = RunUntil(d, tdrzwi::Open, 10);
    EXPECT_NEAR(t, 85.0 / 35.0, 0.011);
    EXPECT_DOUBLE_EQ(d.LeftAngle, 85);
    EXPECT_FLOAT_EQ(d.LeftHinge1->RollAngle(), 85);
    EXPECT_FLOAT_EQ(d.LeftHinge2->RollAngle(), -170);
    // Leaf 2 turns back by twice that: the two leaves fold onto each other,
    // 170 degrees apart, and leaf 2 points as far out as leaf 1 the other way.
    auto axis = [](const SceneNode* n) { return n->LocalToWorld({0, 1, 0}) - n->LocalToWorld({0, 0, 0}); };
    EXPECT_NEAR(Dot(axis(d.LeftLeaf1), axis(d.LeftLeaf2)), std::cos(170 * M_PI / 180), 1e-4);
    EXPECT_NEAR(Dot(axis(d.LeftLeaf2), axis(bus->BodyNode)), std::cos(85 * M_PI / 180), 1e-4);
    // The glass leaf stands where its opaque leaf stands.
    Vec3 a = d.LeftGlass2->AbsolutePosition(), b = d.LeftLeaf2->AbsolutePosition();
    EXPECT_NEAR(Length(a - b), 0, 1e-4)
        << a.x << " " << a.y << " " << a.z << " / " << b.x << " " << b.y << " " << b.z;
    d.Zasun();
    EXPECT_EQ(d.Stan, tdrzwi::Closing);
    t = RunUntil(d, tdrzwi::Closed, 10);
    EXPECT_NEAR(t, 85.0 / 35.0, 0.011);
    EXPECT_DOUBLE_EQ(d.LeftAngle, 0);
}

TEST_F(Doors, ASwingingDoorOpensToOneHundredSixtyFiveAtItsOwnSpeed) {
    Build("DU1 2\nDWP1 55\n", ModelBuilder().Door("d1", 'r', 2.0f));
    tdrzwi& d = bus->Doors[1];
    ASSERT_TRUE(d.HasRight);
    EXPECT_EQ(d.Typ, 2);
    // The right side hangs at the front-most vertex.
    EXPECT_EQ(d.RightHinge1->Position(), (Vec3{1.25f, 2.6f, 0}));
    d.Otworz();
    double t = RunUntil(d, tdrzwi::Open, 10);
    EXPECT_NEAR(t, 165.0 / 55.0, 0.011);
    EXPECT_DOUBLE_EQ(d.RightAngle, 165);
    EXPECT_FLOAT_EQ(d.RightHinge1->RollAngle(), 165);
    EXPECT_FLOAT_EQ(d.RightHinge2->RollAngle(), -165);
    // Reversing half-way starts from the angle reached.
    d.Zasun();
    d.Animuj(1.0);
    EXPECT_DOUBLE_EQ(d.RightAngle, 110);
    EXPECT_EQ(d.Stan, tdrzwi::Closing);
}

TEST_F(Doors, AHalfDoorIsNotBuilt) {
    ModelBuilder m;
    m.Leaf("d1l1_1", -1.25f, 2, 2.6f);
    Build("", m);
    EXPECT_EQ(bus->Doors[1].Sonda("d1"), -1);
    EXPECT_EQ(bus->DoorCount, 0);
    EXPECT_GE(bus->MainModel->IndexOf("d1l1_1"), 0);
}

// A leaf without vertices would hang its hinges at the search's start values.
TEST_F(Doors, ALeafWithoutVerticesIsSkipped) {
    ModelBuilder m;
    m.Part("d1l1_1");
    m.Leaf("d1l2_1", -1.25f, 2.6f, 3.2f);
    m.Door("d2", 'r', 0.0f);
    Build("", m);
    EXPECT_EQ(bus->DoorCount, 2); // found by the probe
    EXPECT_FALSE(bus->Doors[1].HasLeft);
    EXPECT_EQ(bus->Doors[1].LeftHinge1, nullptr);
    EXPECT_TRUE(bus->Doors[2].HasRight);
    EXPECT_TRUE(Logged("door d1l1_1 has no vertices: side skipped"));
    bus->Doors[1].Otworz();
    bus->AnimujDrzwi(0.5); // nothing to turn, nothing breaks
    EXPECT_DOUBLE_EQ(bus->Doors[1].LeftAngle, 17.5);
}
