// The camera rig on the bus, camera keys, looks, focal length and chase
// distance bounds, mouse dragging, the window keys, and the trace fields.
#include "DriverFixture.h"

#include "platform/window/FullScreenViewer.h"
#include "platform/window/null/NullWindowSystem.h"
#include "util/JsonWriter.h"

#include <cmath>

using namespace zw;
using zwtest::DriverTest;

namespace {
using ViewsTest = DriverTest;
using TraceTest = DriverTest;

// A node's position and looking direction in the body frame.
Vec3 InBody(const tbusz& b, const Vec3& world) { return b.BodyNode->WorldToLocal(world); }
// Transforms the position and a point one unit along the camera's direction into the body frame,
// then normalises their difference; the body's translation cancels out.
Vec3 LookInBody(const tbusz& b, const CameraNode* c) {
    Vec3 p = c->AbsolutePosition();
    return Normalized(InBody(b, p + c->AbsoluteDirection()) - InBody(b, p));
}
} // namespace

// The cabin camera sits at the seat's origin, looking forward and a little down. Inside look
// cameras share the seat position and face sideways (|x| > 0.99). Outside ones sit at ±1.95 m,
// level, facing back and turned in. The chase camera rides the chase mount, over 10 m behind and
// 4.5 m up.
TEST_F(ViewsTest, CamerasHangOnTheBusWhereTheyLookOut) {
    ASSERT_EQ(rig().CabinCamera->Parent(), bus.DriverSeat);
    EXPECT_NEAR(Length(rig().CabinCamera->Position()), 0, 1e-6);
    Vec3 ahead = LookInBody(bus, rig().CabinCamera);
    EXPECT_GT(ahead.y, 0.9f); // forward
    EXPECT_LT(ahead.z, -0.1f); // a little down to the road
    Vec3 seat = bus.DriverSeat->Position();
    struct Case {
        CameraNode* cam;
        float side; // sign of x: right +1, left -1
        bool outside;
    } cases[] = {{rig().cam_d_l, -1, false}, {rig().cam_d_r, 1, false}, {rig().cam_l_l, -1, true},
                 {rig().cam_l_r, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cam->Name());
        ASSERT_EQ(c.cam->Parent(), bus.BodyNode);
        Vec3 look = LookInBody(bus, c.cam);
        EXPECT_NEAR(look.z, 0, 1e-4); // level
        if (c.outside) {
            // Beyond the wheel's face (1.25 m) on its own side, at the seat's
            // height and length, looking back along the body.
            EXPECT_FLOAT_EQ(c.cam->Position().x, c.side * 1.95f);
            EXPECT_FLOAT_EQ(c.cam->Position().y, seat.y);
            EXPECT_FLOAT_EQ(c.cam->Position().z, seat.z);
            EXPECT_LT(look.y, -0.9f);
            EXPECT_LT(look.x * c.side, 0); // turned in towards the body
        } else {
            EXPECT_EQ(c.cam->Position(), seat);
            EXPECT_GT(look.x * c.side, 0.99f);
        }
    }
    ASSERT_EQ(rig().GLCamera1->Parent(), bus.ChaseMount);
    EXPECT_EQ(rig().GLCamera1->Target(), bus.ChaseMount);
    // Behind the bus and above the ground under the rear axle.
    Vec3 chase = bus.BusRoot->WorldToLocal(rig().GLCamera1->AbsolutePosition());
    EXPECT_LT(chase.x, -10); // bus frame: x forward, z up
    EXPECT_NEAR(chase.z, 4.5f, 1e-4);
}

// Each camera key selects its camera. From the chase view each look key switches to its look
// camera, a second look key held meanwhile is ignored, and releasing both returns to the chase
// camera.
TEST_F(ViewsTest, CameraKeysAndLooks) {
    struct Case {
        int action;
        CameraNode* cam;
    } cases[] = {{act::Camera3, rig().GLCamera3}, {act::StopCamera, rig().GLCamera4},
                 {act::ChaseCamera, rig().GLCamera1}, {act::CabinView, rig().CabinCamera}};
    for (const Case& c : cases) {
        Press(c.action);
        EXPECT_EQ(scene.camera, c.cam);
    }
    const int looks[] = {act::LookOutLeft, act::LookOutRight, act::LookInLeft, act::LookInRight};
    CameraNode* const lookCams[] = {rig().cam_l_l, rig().cam_l_r, rig().cam_d_l, rig().cam_d_r};
    Press(act::ChaseCamera);
    for (int i = 0; i < 4; ++i) {
        Key(looks[i], true);
        Frame();
        EXPECT_EQ(scene.camera, lookCams[i]);
        // (i + 1) % 4 wraps the fourth look back to the first.
        Key(looks[(i + 1) % 4], true); // one look at a time
        Frame();
        EXPECT_EQ(scene.camera, lookCams[i]);
        Key(looks[(i + 1) % 4], false);
        Key(looks[i], false);
        Frame();
        EXPECT_EQ(scene.camera, rig().GLCamera1);
    }
}

// Focal length moves one unit a frame: down from 5 it stops at 1, and 3 frames up reach 4. 2000
// frames of ChaseCloser, and any wheel delta, keep the chase camera at least kChaseMinHeight high
// and 2 m away. FormMouseWheel(240), two notches of 120, scales the distance 1.1 × 1.1 = 1.21.
TEST_F(ViewsTest, FocalLengthAndChaseDistanceStayUsable) {
    scene.camera->SetFocalLength(5);
    Key(act::FocalDown, true);
    Frames(20);
    EXPECT_FLOAT_EQ(scene.camera->FocalLength(), 1);
    Key(act::FocalDown, false);
    Key(act::FocalUp, true);
    Frames(3);
    EXPECT_FLOAT_EQ(scene.camera->FocalLength(), 4);
    Key(act::FocalUp, false);
    CameraNode* chase = rig().GLCamera1;
    Key(act::ChaseCloser, true);
    Frames(2000);
    Key(act::ChaseCloser, false);
    EXPECT_GE(chase->Position().y, DriverControls::kChaseMinHeight - 1e-4f);
    EXPECT_GE(chase->DistanceToTarget(), 2 - 1e-4f);
    for (int delta : {-1200, 120, -120}) {
        d.GLFullScreenViewer1MouseWheel(delta);
        EXPECT_GE(chase->Position().y, DriverControls::kChaseMinHeight - 1e-4f);
    }
    float before = chase->DistanceToTarget();
    d.FormMouseWheel(240);
    EXPECT_NEAR(chase->DistanceToTarget(), before * 1.21f, 1e-3);
}

// A 50 px drag turns the cabin view 10°, 0.2° per pixel, keeping the horizon, and pressing
// CabinView restores the first look. An upward drag on the chase camera keeps its distance and
// height, and a move without a button leaves it where it is.
TEST_F(ViewsTest, DraggingTurnsTheViewInTheCabinAndSwingsTheChaseCamera) {
    Vec3 before = LookInBody(bus, rig().CabinCamera);
    d.GLFullScreenViewer1MouseDown(100, 100);
    d.GLFullScreenViewer1MouseMove(150, 100, shiftstate::Left); // 10 degrees sideways
    Vec3 turned = LookInBody(bus, rig().CabinCamera);
    EXPECT_NEAR(turned.z, before.z, 1e-4); // the horizon stays
    // The clamp keeps acos defined when rounding pushes the dot product just past ±1.
    EXPECT_NEAR(std::acos(std::clamp(Dot(Normalized(Vec3{turned.x, turned.y, 0}),
                                         Normalized(Vec3{before.x, before.y, 0})),
                                     -1.0f, 1.0f)),
                10 * 3.14159265f / 180, 1e-3);
    Press(act::CabinView);
    Vec3 reset = LookInBody(bus, rig().CabinCamera);
    EXPECT_NEAR(Length(reset - before), 0, 1e-4);

    Press(act::ChaseCamera);
    CameraNode* chase = rig().GLCamera1;
    float distance = chase->DistanceToTarget();
    d.GLFullScreenViewer1MouseDown(0, 0);
    d.GLFullScreenViewer1MouseMove(40, -25, shiftstate::Left); // upwards: nothing clamps
    EXPECT_NEAR(chase->DistanceToTarget(), distance, 1e-3);
    EXPECT_GE(chase->Position().y, DriverControls::kChaseMinHeight - 1e-4f);
    // Without a button nothing swings.
    Vec3 at = chase->Position();
    d.GLFullScreenViewer1MouseMove(90, 90, 0);
    EXPECT_EQ(chase->Position(), at);
}

// A null window system at 50 frames a second hosts a real viewer. Restore with nothing minimised
// stays Normal; Minimise sets the latch, a second Minimise keeps it minimised, and Restore clears
// it.
TEST_F(ViewsTest, MinimiseAndRestoreTheViewersWindow) {
    NullWindowSystem system(1.0 / 50, ScreenSize{1280, 1024});
    MessageLoop loop(system);
    FullScreenViewer viewer(loop, RendererFactory{});
    viewer.SetActive(true);
    rig().viewer = &viewer;
    ASSERT_NE(viewer.GetWindow(), nullptr);
    Press(act::Restore); // nothing to restore yet
    EXPECT_EQ(viewer.GetWindow()->State(), WindowState::Normal);
    Press(act::Minimise);
    EXPECT_EQ(viewer.GetWindow()->State(), WindowState::Minimized);
    EXPECT_TRUE(d.WindowStateLatch);
    Press(act::Minimise);
    EXPECT_EQ(viewer.GetWindow()->State(), WindowState::Minimized);
    Press(act::Restore);
    EXPECT_EQ(viewer.GetWindow()->State(), WindowState::Normal);
    EXPECT_FALSE(d.WindowStateLatch);
    // The viewer is local to this test, so the rig must not keep pointing at it once the test
    // ends.
    rig().viewer = nullptr;
}

// With door 2 open and two keys held, the trace lists the held keys, puts the open door second in
// DoorOpen and names the cabin camera. DumpState opens with the same keys under "controls", and no
// look active leaves LookSavedCamera empty.
TEST_F(TraceTest, TraceAndDumpNameTheKeysAndTheState) {
    OpenDoor(2);
    Key(act::Accelerator, true);
    Key(act::Clutch, true);
    Frame();
    JsonWriter w;
    w.BeginObject();
    d.TraceFields(w);
    w.EndObject();
    const std::string& t = w.Text();
    EXPECT_NE(t.find("\"keys\":[1,64]"), std::string::npos) << t;
    EXPECT_NE(t.find("\"DoorOpen\":[false,true,false,false]"), std::string::npos) << t;
    EXPECT_NE(t.find("\"OpenDoorCount\":1"), std::string::npos) << t;
    EXPECT_NE(t.find("\"ViewCamera\":\"CabinCamera\""), std::string::npos) << t;
    for (const char* name : {"SavedGear", "NeutralHeld", "ParkingBrake", "BrakeKeyUsed", "IndicatorCancelled",
                             "AnyDoorOpen", "DoorClosePending", "ActiveLook", "StarterArmed"})
        EXPECT_NE(t.find(std::string("\"") + name + "\":"), std::string::npos) << name;
    JsonWriter dump;
    dump.BeginObject();
    d.DumpState(dump);
    dump.EndObject();
    EXPECT_EQ(dump.Text().rfind("{\"controls\":{\"keys\":[1,64]", 0), 0u) << dump.Text();
    EXPECT_NE(dump.Text().find("\"LookSavedCamera\":\"\""), std::string::npos);
}
