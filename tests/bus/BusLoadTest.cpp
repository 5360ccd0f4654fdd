// Loading a bus description: defaults, door packing and slots, refused
// lines, a bad number mid-file, seats, the final drive and the start pose.
#include "BusTestSupport.h"
#include "util/JsonWriter.h"

#include <cmath>

using namespace zw;
using namespace bustest;

namespace {

// Hands out one of eight placeholder figure nodes for numbers 0 to 7, and nullptr for any other
// number.
struct Figures : PassengerFigures {
    Figures() {
        for (auto& f : masters)
            f = MakeNode<SceneNode>("figure");
    }
    SceneNode* Figure(int n) const override { return n >= 0 && n < 8 ? masters[size_t(n)].get() : nullptr; }
    std::unique_ptr<SceneNode> masters[8];
};

// Indexes of the used seats, in order; index 0 is included if its flag is set.
std::vector<int> UsedSeats(const tbusz& b) {
    std::vector<int> out;
    for (size_t i = 0; i < b.Seats.size(); ++i)
        if (b.Seats[i].Used) out.push_back(int(i));
    return out;
}

} // namespace

// A description with only the MO line keeps every default: capacity 30, door speeds of 35, door
// type 1 and five gears.
TEST_F(BusFolder, AFileWithOnlyTheBodyGivesTheDefaults) {
    Model("model/Test/body.3ds", ModelBuilder().Box("body"));
    Description("MO \"body.3ds\"\n");
    tbusz& b = NewBus();
    EXPECT_EQ(Load(), "");
    EXPECT_DOUBLE_EQ(b.SteerRatio, 5.0);
    EXPECT_EQ(b.Capacity, 30);
    // One more entry than Capacity; the motion tests count seats from index 1.
    EXPECT_EQ(b.Seats.size(), 31u);
    EXPECT_EQ(b.FuelTank, 250);
    EXPECT_NEAR(b.FuelRate, 0.002 * 0.0017 / 1.5, 1e-15);
    EXPECT_TRUE(b.DoorBrake);
    for (const tdrzwi& d : b.Doors) {
        EXPECT_DOUBLE_EQ(d.LeftSpeed, 35.0);
        EXPECT_DOUBLE_EQ(d.RightSpeed, 35.0);
        EXPECT_EQ(d.Typ, 1);
    }
    EXPECT_EQ(b.Naped.GearCount, 5); // zf5hp500.gbx
    EXPECT_EQ(b.DoorCount, 0);
    EXPECT_FALSE(b.HasDriverDoor);
    ASSERT_NE(b.MainModel, nullptr);
    EXPECT_EQ(b.MainModel->ObjectCount(), 1u);
    // No wheelbase: said in the log, the start pose still placed.
    EXPECT_TRUE(Logged("no wheelbase: the description has no O1 line"));
    // The start pose line lists rear-axle x and y, wheelbase, joint offset and trailer length, all
    // zero here; the object-log test shows 100, 50, 6, 1.5 and 5.
    EXPECT_TRUE(Logged("A 0.00 0.00 0.00 0.00 0.00"));
}

// The driver's door is found, and the passenger doors d1 and d3 take slots 1 and 2, so the slots
// have no gap.
TEST_F(BusFolder, PassengerDoorsArePackedAndTheDriversDoorIsFound) {
    Model("model/Test/body.3ds",
          ModelBuilder().Box("body").Door("d0", 'l', 7.0f).Door("d1", 'r', 6.0f).Door("d3", 'r', 0.5f, true));
    Description("MO \"body.3ds\"\nO1 6\nDU3 2\n");
    tbusz& b = NewBus();
    EXPECT_EQ(Load(), "");
    EXPECT_TRUE(b.HasDriverDoor);
    EXPECT_EQ(b.DoorCount, 2);
    EXPECT_EQ(b.Doors[1].PartName, "d1");
    EXPECT_EQ(b.Doors[2].PartName, "d3");
    // d3 was built with 'r', so only its right side is filled.
    EXPECT_TRUE(b.Doors[2].HasRight);
    EXPECT_FALSE(b.Doors[2].HasLeft);
    // The type was set for slot 3 and stays with the slot, as the file says.
    EXPECT_EQ(b.Doors[3].Typ, 2);
    EXPECT_NE(b.Doors[2].RightGlass1, nullptr);
    // Only the body part is left in the model.
    EXPECT_EQ(b.MainModel->ObjectCount(), 1u);
    EXPECT_TRUE(Logged("De zero1"));
    EXPECT_TRUE(Logged("drzwikierowcy"));
    EXPECT_TRUE(Logged("drzwi 2 1"));
    EXPECT_TRUE(Logged("drzwi -1 2"));
    EXPECT_TRUE(Logged("drzwi 2 3"));
}

// Four doors in the front section and three in the rear would need slots
// 5..7, and the controls, stops and dashboard number doors 1..4.
TEST_F(BusFolder, TheDoorSearchStopsAtFourPassengerDoors) {
    // Both sections name their doors from d1 upward, at 2u − 3 metres, which is −1, 1, 3 and 5.
    // The front section alone fills all four slots, so the rear doors find none.
    ModelBuilder front, rear;
    front.Box("front");
    rear.Box("rear");
    for (int u = 1; u <= 4; ++u)
        front.Door("d" + std::to_string(u), 'r', 2.0f * float(u) - 3);
    for (int u = 1; u <= 3; ++u)
        rear.Door("d" + std::to_string(u), 'r', 2.0f * float(u) - 3);
    Model("model/Test/front.3ds", front);
    Model("model/Test/rear.3ds", rear);
    Fixture("door_slots.bs1", "model/Test/desc.bs1");
    tbusz& b = NewBus();
    EXPECT_EQ(Load(), "");
    // Slots 5 to 7 stay empty.
    EXPECT_EQ(b.DoorCount, 4);
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(b.Doors[size_t(i)].Model, nullptr) << i;
    EXPECT_TRUE(Logged("drzwi d1 skipped: the bus has four passenger doors"));
    EXPECT_TRUE(Logged("drzwi d3 skipped: the bus has four passenger doors"));
    // The rear doors stay in the trailer model, drawn shut.
    EXPECT_GE(b.TrailerModel->IndexOf("d1r1_1"), 0);
    EXPECT_TRUE(b.Articulated);
}

// Each refused line is logged with " <- ignored: " and a reason, and it leaves capacity, seats,
// door types, on-demand flags and the model as they were. The fixture holds 16 such lines.
TEST_F(BusFolder, RefusedLinesAreLoggedAndChangeNothing) {
    Model("model/Test/body.3ds", ModelBuilder().Box("body").Door("d1", 'r', 1.0f));
    Model("model/Test/second.3ds", ModelBuilder().Box("second"));
    Fixture("refused_lines.bs1", "model/Test/desc.bs1");
    Figures figures;
    tbusz& b = NewBus();
    b.ShowPassengers = true;
    b.PassengerSource = &figures;
    EXPECT_EQ(Load(), "");
    EXPECT_EQ(b.Capacity, 30);
    EXPECT_TRUE(UsedSeats(b).empty());
    for (const tdrzwi& d : b.Doors)
        EXPECT_EQ(d.Typ, 1);
    for (bool on : b.DoorOnDemand)
        EXPECT_FALSE(on);
    EXPECT_EQ(b.MainModel->Name(), "main model");
    EXPECT_EQ(b.MainModel->IndexOf("second"), -1);
    // The good indicator line after them still counts, mirrored to n + 5.
    EXPECT_EQ(b.Indicators[2]->Position(), (Vec3{0.8f, 1.2f, 3}));
    EXPECT_EQ(b.Indicators[7]->Position(), (Vec3{-0.8f, 1.2f, 3}));
    std::vector<std::string> log = LogLines();
    int ignored = 0;
    for (const std::string& l : log)
        if (l.find(" <- ignored: ") != std::string::npos) ++ignored;
    // Counting the marker also catches a line that was refused without a log entry or logged
    // twice.
    EXPECT_EQ(ignored, 16);
    // Log format: the path, the line number in brackets, the raw text, then the reason.
    EXPECT_TRUE(Logged("model\\Test\\desc.bs1[3]:I9 1,2,3 <- ignored: number must be 1 to 5"));
}

// A bad number stops the reading, but the bus still stands at its start
// pose with its lights off, and the error still reaches the caller.
TEST_F(BusFolder, ABadNumberMidFileStillFinishesTheBus) {
    Model("model/Test/body.3ds", ModelBuilder().Box("body"));
    Fixture("bad_number.bs1", "model/Test/desc.bs1");
    tbusz& b = NewBus();
    // Heading is in degrees. 90 points the bus along +y, so the front axle lands 5.5 m (the
    // fixture's wheelbase) from the rear, at y −34.5.
    b.PosX = 120;
    b.PosY = -40;
    b.Heading = 90;
    std::string error = Load();
    EXPECT_NE(error.find("line 5"), std::string::npos) << error;
    EXPECT_DOUBLE_EQ(b.SteerRatio, 4.5); // lines before it keep their effect
    EXPECT_EQ(b.FuelTank, 300);
    EXPECT_EQ(b.Capacity, 30); // the line after it is not read
    EXPECT_DOUBLE_EQ(b.RearAxlePt.x, 120);
    EXPECT_NEAR(b.FrontAxlePt.y, -40 + 5.5, 1e-9);
    EXPECT_TRUE(Logged("A 120.00 -40.00 5.50 0.00 0.00"));
    EXPECT_FALSE(b.P1->Visible());
    EXPECT_FALSE(b.LightPoolFront->Visible());
    // Without "file closed" in the log, the reading stopped before its normal end.
    EXPECT_FALSE(Logged("file closed"));
}

// With no description file Load returns an error. The rear axle is still put at PosX, PosY, and
// the defaults stay.
TEST_F(BusFolder, AMissingDescriptionStillGetsItsStartPose) {
    tbusz& b = NewBus();
    b.PosX = 10;
    b.PosY = 20;
    EXPECT_NE(Load(), "");
    EXPECT_DOUBLE_EQ(b.RearAxlePt.x, 10);
    EXPECT_DOUBLE_EQ(b.RearAxlePt.y, 20);
    EXPECT_EQ(b.FuelTank, 250);
    EXPECT_FALSE(b.R1->Visible());
}

// The fixture gives seats first and a capacity of 4 afterwards. Seat 1 survives with figure number
// 3, hidden and under BodyNode, while seat 5's proxy node is removed along with the seat.
TEST_F(BusFolder, CapacityAfterSeatsKeepsTheSeatsItStillHolds) {
    Model("model/Test/body.3ds", ModelBuilder().Box("body"));
    Fixture("seats_after_capacity.bs1", "model/Test/desc.bs1");
    Figures figures;
    tbusz& b = NewBus();
    b.ShowPassengers = true;
    b.PassengerSource = &figures;
    EXPECT_EQ(Load(), "");
    EXPECT_EQ(b.Capacity, 4);
    EXPECT_EQ(UsedSeats(b), std::vector<int>{1});
    ASSERT_NE(b.Seats[1].Proxy, nullptr);
    EXPECT_EQ(b.Seats[1].Proxy->Master(), figures.masters[3].get());
    EXPECT_FALSE(b.Seats[1].Proxy->Visible());
    EXPECT_EQ(b.Seats[1].Proxy->Parent(), b.BodyNode);
    // Seat 5's figure went with the smaller capacity.
    int seatNodes = 0;
    for (const auto& c : b.BodyNode->Children())
        if (c->Kind() == NodeKind::Proxy) ++seatNodes;
    EXPECT_EQ(seatNodes, 1);
}

// MG 3.1 sets the final drive. The third shift speed must double, within a relative 1e-4 for float
// rounding.
TEST_F(BusFolder, TheFinalDriveMovesTheShiftSpeeds) {
    Model("model/Test/body.3ds", ModelBuilder().Box("body"));
    Description("MO \"body.3ds\"\nMG 3.1\n");
    tbusz& b = NewBus();
    float before = b.Naped.ShiftSpeed[2];
    EXPECT_EQ(Load(), "");
    // Half the final drive, twice the road speed at the same engine speed.
    EXPECT_NEAR(b.Naped.ShiftSpeed[2], before * 2, before * 1e-4);
}

// Each line goes into the log with "..ok", the comment line included. After it come the points A
// (rear axle and lengths), B (front axle, 6 m ahead), C (joint, 1.5 m behind) and D (trailer
// axle).
TEST_F(BusFolder, TheObjectLogShowsEveryLineAndTheStartPose) {
    Model("model/Test/body.3ds", ModelBuilder().Box("body"));
    Description("MO \"body.3ds\"\nO1 6.00\nL1 5\nL2 1.5\n; comment\n");
    tbusz& b = NewBus();
    b.PosX = 100;
    b.PosY = 50;
    b.Heading = 0;
    EXPECT_EQ(Load(), "");
    std::vector<std::string> log = LogLines();
    EXPECT_TRUE(Logged("init"));
    EXPECT_TRUE(Logged("open model\\Test\\desc.bs1..ok"));
    EXPECT_TRUE(Logged("model\\Test\\desc.bs1[2]:O1 6.00..ok"));
    EXPECT_TRUE(Logged("model\\Test\\desc.bs1[5]:; comment..ok"));
    EXPECT_TRUE(Logged("file closed"));
    EXPECT_TRUE(Logged("A 100.00 50.00 6.00 1.50 5.00"));
    EXPECT_TRUE(Logged("B 106.00 50.00"));
    EXPECT_TRUE(Logged("C 98.50 50.00"));
    // The trailer axle starts 0.01 rad off the heading.
    char d[64];
    // 6.5 is the joint offset 1.5 plus the trailer length 5, the distance from the rear axle to
    // the trailer axle. At 0.01 rad, D is about (93.50, 49.94).
    std::snprintf(d, sizeof d, "D %.2f %.2f", 100 - 6.5 * std::cos(0.01), 50 - 6.5 * std::sin(0.01));
    EXPECT_TRUE(Logged(d)) << d;
    // The trailer memory and the trailer point start equal, and the previous joint is the joint C.
    EXPECT_DOUBLE_EQ(b.TrailerX, b.TrailerAxlePt.x);
    EXPECT_DOUBLE_EQ(b.PrevJointX, 98.5);
}

// CG2 1 and DU2 2 show up as the second entry of the four on-demand arrays and as type 2 on the
// door named d2. Opening slot 1 and animating one second changes its trace entry.
TEST_F(BusFolder, StateDumpAndTraceShowTheDoors) {
    Model("model/Test/body.3ds", ModelBuilder().Box("body").Door("d1", 'l', 6.0f).Door("d2", 'r', 2.0f));
    Description("MO \"body.3ds\"\nO1 6\nCG2 1\nDU2 2\n");
    tbusz& b = NewBus();
    EXPECT_EQ(Load(), "");
    b.Doors[1].Otworz();
    b.AnimujDrzwi(1.0);
    JsonWriter w;
    w.BeginObject();
    b.TraceFields(w);
    w.EndObject();
    // Only the opened door's entry is non-zero.
    EXPECT_EQ(w.Text(), "{\"Doors\":[[0,0,0],[2,35,35],[0,0,0]]}");
    w.Clear();
    w.BeginObject();
    b.DumpState(w);
    w.EndObject();
    const std::string& t = w.Text();
    // The dump is searched piece by piece, so fields in between may change without breaking the
    // test. PosX, PosY and Heading close the bus object.
    for (const char* part : {"{\"bus\":{\"Folder\":\"Test\",\"Set\":\"Set\",\"Wheelbase\":6,",
                             "\"DoorCount\":2,", "\"DoorOnDemand\":[false,true,false,false]",
                             "\"DoorOnDemandMode\":[0,1,0,0]", "{\"index\":2,\"name\":\"d2\",\"Typ\":2,",
                             "\"Naped\":{\"GearCount\":5,", "\"PosX\":0,\"PosY\":0,\"Heading\":0}}"})
        EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
}

TEST_F(BusFolder, TheBusTakesItsNodesWithIt) {
    Model("model/Test/body.3ds", ModelBuilder().Box("body").Door("d1", 'l', 6.0f, true));
    Description("MO \"body.3ds\"\n");
    NewBus();
    EXPECT_EQ(Load(), "");
    // Loading puts nodes under both roots, and destroying the bus must leave both empty again.
    EXPECT_GT(srsw->ChildCount(), 0u);
    EXPECT_GT(szybki->ChildCount(), 0u);
    // Resetting the fixture's bus runs its destructor.
    bus.reset();
    EXPECT_EQ(srsw->ChildCount(), 0u);
    EXPECT_EQ(szybki->ChildCount(), 0u);
}
