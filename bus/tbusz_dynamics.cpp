// Policz: one frame of the player's bus. The drive train steps, the wheels and
// the steering wheel turn, the brake and reversing lamps follow the pedals and
// the gear, the body kneels or leans, and the bus (with its trailer) moves
// along a single-track path.
#include "bus/BusKinematics.h"
#include "bus/tbusz.h"

#include "platform/scene/FreeForm.h"
#include "platform/scene/Shapes.h"
#include "util/tzdlogger.h"

#include <cmath>
#include <cstdio>

namespace zw {

namespace {

void ShowIf(SceneNode* n, bool shown) {
    if (n) n->SetVisible(shown);
}

// The on and off parts of one light state of a model's holders.
void ShowState(const std::array<FreeFormNode*, SW_Count>& holders, int off, int on, bool lit) {
    ShowIf(holders[size_t(on)], lit);
    ShowIf(holders[size_t(off)], !lit);
}

} // namespace

void tbusz::CheckSteerRange() {
    // The controls steer up to 10 units either way.
    const double reach = 10 * std::fabs(SteerRatio);
    if (reach < 90 || !Log) return;
    char text[160];
    std::snprintf(text, sizeof text, "steering reaches %.1f degrees; the road wheels stop at %.0f", reach,
                  kMaxRoadWheelDeg);
    Log->WriteLine(text);
}

void tbusz::SpinWheels(double s) {
    const float deg = float(-s / double(Naped.WheelRadius) * 180 / kPi);
    if (!std::isfinite(deg)) return;
    for (size_t axle = 1; axle <= 3; ++axle)
        for (size_t side = 0; side < 2; ++side) {
            if (Tread[axle][side]) Tread[axle][side]->Turn(deg);
            if (Disc[axle][side]) Disc[axle][side]->Turn(deg);
        }
}

void tbusz::SetLampStates(bool reverse) {
    if (!NoFlares)
        for (size_t i = 1; i <= 3; ++i)
            ShowIf(BrakeLamps[i], BrakeLights);
    ShowState(MainLights, SW_S_0, SW_S_1, BrakeLights);
    ShowState(TrailerLights, SW_S_0, SW_S_1, BrakeLights);

    ShowIf(CO, reverse && !NoFlares);
    ShowState(MainLights, SW_CO_0, SW_CO_1, reverse);
    // The trailer's reversing parts copy the main model's.
    ShowState(TrailerLights, SW_CO_0, SW_CO_1, reverse);
}

void tbusz::Policz(double dt) {
    PoliczInputs = {Steer,          Naped.Throttle,  Naped.Brake, Naped.Clutch,
                    Naped.EngineOn, Naped.AutoShift, Naped.Gear,  KneelState};
    Naped.Krok(float(dt));

    const double v = Naped.Speed, a = Naped.Accel;
    const double s = FrameDistance(v, a, dt);
    Odometer = Odometer + std::fabs(s) * 0.001;
    SpinWheels(s);

    SceneNode* wheel = Wheel3D ? static_cast<SceneNode*>(SteeringWheel3D) : SteeringWheelFlat;
    if (wheel) wheel->SetRollAngle(float(-Steer * 360 / 9));

    SetLampStates(Naped.Gear < 0);

    KneelStep(Tilt, KneelState, dt);
    const double delta = RoadWheelAngle(Steer, SteerRatio);
    if (KneelState == 0) Tilt = -LateralAccel(delta, v, Wheelbase) * BodyRollFactor;
    if (BodyNode) BodyNode->SetTurnAngle(float(Tilt));
    if (TrailerBody) TrailerBody->SetTurnAngle(float(Tilt));
    if (HasBellows && BellowsModel) BellowsModel->SetTurnAngle(float(-Tilt));

    MoveRearAxle(RearAxlePt, FrontAxlePt, s, v, dt, delta, Wheelbase);
    PosX = RearAxlePt.x;
    PosY = RearAxlePt.y;
    Heading = RearAxlePt.angle * 180 / kPi;

    if (Articulated) {
        const BusGeometry g{Wheelbase, JointOffset, TrailerLength};
        TrailerMemory m{PrevJointX, PrevJointY, TrailerX, TrailerY};
        FollowTrailer(RearAxlePt, s, delta, g, m, JointPt, TrailerAxlePt);
        PrevJointX = m.PrevJointX;
        PrevJointY = m.PrevJointY;
        TrailerX = m.TrailerX;
        TrailerY = m.TrailerY;
    }
}

} // namespace zw
