#pragma once
// The bus's ground-plane motion: a single-track (bicycle) step of the rear
// axle and the follower that drags an articulated bus's trailer axle behind
// the joint. Plain functions over zdXY so that tests and tools can run them
// without a scene.
#include <cstdint>

namespace zw {

struct zdXY; // bus/tbusz.h

constexpr double kPi = 3.14159265358979323846;

// The road wheels never reach 90 degrees: tan changes sign there and the bus
// would turn the other way.
constexpr double kMaxRoadWheelDeg = 89.0;

struct BusGeometry {
    double Wheelbase = 0;     // front axle ahead of the rear axle
    double JointOffset = 0;   // joint behind the rear axle
    double TrailerLength = 0; // trailer axle behind the joint
};

// The trailer follower's memory: where the joint was last frame and where the
// trailer axle stands.
struct TrailerMemory {
    double PrevJointX = 0, PrevJointY = 0;
    double TrailerX = 0, TrailerY = 0;
};

// a brought into [-pi, pi] (any a, not only one turn away).
double WrapPi(double a);

// Road-wheel angle in radians for a steering input, kept inside +-kMaxRoadWheelDeg.
double RoadWheelAngle(double steer, double steerRatio);

// Distance of a frame from the speed and acceleration after the drive-train step.
inline double FrameDistance(double v, double a, double dt) {
    return v * dt + 0.5 * a * dt * dt;
}

// Sideways acceleration in a curve; 0 without a wheelbase.
double LateralAccel(double delta, double v, double wheelbase);

// Rear axle along its heading by s, turned by the single-track rule; the front
// axle Wheelbase ahead. Without a wheelbase the heading does not change.
void MoveRearAxle(zdXY& rear, zdXY& front, double s, double v, double dt, double delta, double wheelbase);

// Joint behind the rear axle and the trailer axle dragged after it. Where no
// triangle of the follower exists, or the bus moved half a trailer length or
// more in the frame (one long frame in a curve), the trailer axle is pulled
// onto the line to the new joint, TrailerLength behind it.
void FollowTrailer(const zdXY& rear, double s, double delta, const BusGeometry& g, TrailerMemory& m,
                   zdXY& joint, zdXY& trailer);

// The follower's way for the trailer axle towards the joint, given the joint's
// move d at angle U from the line to the trailer axle. False when no triangle
// exists. Equal to L1 - sin(pi - U - X) * L1 / sin U, without its division.
bool FollowerWay(double U, double d, double L1, double& w);

// One step of the kneel animation of the body's sideways tilt (degrees).
void KneelStep(double& tilt, int32_t& state, double dt);

// The bellows' roll (degrees) halfway between the rear axle and the trailer,
// averaged through their wrapped difference so that it never flips by 180.
double BellowsRollDeg(double rearAngle, double trailerAngle);

// Speedometer needle (degrees) for a road speed.
inline double SpeedometerDeg(double speed) {
    double d = (speed - 2.7) * 7.7;
    return d > 0 ? d : 0;
}

} // namespace zw
