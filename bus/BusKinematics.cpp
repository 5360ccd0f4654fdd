#include "bus/BusKinematics.h"

#include "bus/tbusz.h"

#include <cmath>

namespace zw {

double WrapPi(double a) {
    if (a >= -kPi && a <= kPi) return a;
    return std::remainder(a, 2 * kPi);
}

double RoadWheelAngle(double steer, double steerRatio) {
    double deg = steer * steerRatio;
    if (deg > kMaxRoadWheelDeg) deg = kMaxRoadWheelDeg;
    if (deg < -kMaxRoadWheelDeg) deg = -kMaxRoadWheelDeg;
    return deg * kPi / 180;
}

double LateralAccel(double delta, double v, double wheelbase) {
    if (!(wheelbase > 0)) return 0;
    return std::sin(delta) * v * v / wheelbase;
}

void MoveRearAxle(zdXY& rear, zdXY& front, double s, double v, double dt, double delta, double wheelbase) {
    rear.step = s;
    if (wheelbase > 0) rear.angle = rear.angle + dt * std::tan(delta) * v / wheelbase;
    const double c = std::cos(rear.angle), sn = std::sin(rear.angle);
    rear.x = rear.x + c * s;
    rear.y = rear.y + sn * s;

    const double L = wheelbase > 0 ? wheelbase : 0;
    const double fx = rear.x + c * L, fy = rear.y + sn * L;
    front.step = std::hypot(fx - front.x, fy - front.y);
    front.x = fx;
    front.y = fy;
    front.angle = rear.angle + delta;
}

bool FollowerWay(double U, double d, double L1, double& w) {
    const double sinX = std::sin(U) * d / L1;
    if (!(sinX >= -1 && sinX <= 1)) return false;
    const double X = std::asin(sinX);
    const double h = std::sin(X / 2);
    w = 2 * L1 * h * h - d * std::cos(U);
    return true;
}

namespace {

// The trailer axle L1 behind the joint on the line from the joint to where it
// stood (along the bus when the two coincide).
void PullOntoLine(const zdXY& joint, double rearAngle, double L1, double& tx, double& ty) {
    double dx = tx - joint.x, dy = ty - joint.y;
    double len = std::hypot(dx, dy);
    if (!(len > 0)) {
        dx = -std::cos(rearAngle);
        dy = -std::sin(rearAngle);
        len = 1;
    }
    tx = joint.x + dx / len * L1;
    ty = joint.y + dy / len * L1;
}

} // namespace

void FollowTrailer(const zdXY& rear, double s, double delta, const BusGeometry& g, TrailerMemory& m,
                   zdXY& joint, zdXY& trailer) {
    const double L2 = g.JointOffset, L1 = g.TrailerLength;
    const double c = std::cos(rear.angle), sn = std::sin(rear.angle);
    joint.x = rear.x - L2 * c;
    joint.y = rear.y - L2 * sn;
    joint.angle = g.Wheelbase > 0 ? rear.angle - std::atan(std::tan(delta) * L2 / g.Wheelbase) : rear.angle;

    const double px = m.PrevJointX, py = m.PrevJointY;
    double tx = m.TrailerX, ty = m.TrailerY;
    const double d = std::hypot(joint.x - px, joint.y - py);
    joint.step = d;

    if (!(L1 > 0)) {
        tx = joint.x;
        ty = joint.y;
    } else {
        const double alpha = std::atan2(joint.y - py, joint.x - px);
        const double beta = std::atan2(ty - py, tx - px);
        const double U = WrapPi(alpha - beta);
        // Moving away from the trailer axle pulls it towards the joint, also
        // when a folded trailer is pushed in reverse (the rear axle's step is
        // negative then).
        double w = std::fabs(s);
        // A frame in which the bus moves half a trailer length or more (a
        // window switch) is beyond the follower: it would throw the axle past
        // the joint.
        bool follows = d < 0.5 * L1 && std::fabs(s) < 0.5 * L1;
        if (follows && -(kPi - 0.1) < U && U < kPi - 0.1) follows = FollowerWay(U, d, L1, w);
        if (follows) {
            const double gamma = std::atan2(joint.y - ty, joint.x - tx);
            const double dx = w * std::cos(gamma), dy = w * std::sin(gamma);
            const double k = std::hypot(tx + dx - joint.x, ty + dy - joint.y) / L1;
            tx = tx + k * dx;
            ty = ty + k * dy;
        }
        if (!follows || !std::isfinite(tx) || !std::isfinite(ty)) {
            PullOntoLine(joint, rear.angle, L1, tx, ty);
        }
    }

    trailer.step = std::hypot(tx - m.TrailerX, ty - m.TrailerY);
    trailer.x = tx;
    trailer.y = ty;
    trailer.angle = L1 > 0 ? std::atan2(joint.y - ty, joint.x - tx) : rear.angle;
    m.TrailerX = tx;
    m.TrailerY = ty;
    m.PrevJointX = joint.x;
    m.PrevJointY = joint.y;
}

void KneelStep(double& tilt, int32_t& state, double dt) {
    switch (state) {
    case 1:
        tilt += dt;
        if (tilt > 3) tilt = 3, state = 3;
        break;
    case 2:
        tilt -= dt;
        if (tilt < 0) tilt = 0, state = 0;
        break;
    case -1:
        tilt -= dt;
        if (tilt < -3) tilt = -3, state = -3;
        break;
    case -2:
        tilt += dt;
        if (tilt > 0) tilt = 0, state = 0;
        break;
    default:
        break;
    }
}

double BellowsRollDeg(double rearAngle, double trailerAngle) {
    const double mid = rearAngle + WrapPi(trailerAngle - rearAngle) / 2;
    return -WrapPi(mid) * 180 / kPi + 90;
}

} // namespace zw
