#pragma once
// An independent model of the bus's ground motion for the tests, written from
// the rules with complex numbers for points: the single-track step of the rear
// axle and the trailer follower, with its own handling of the cases where the
// follower's quotient is undefined (no division by sin U near U = 0, no
// triangle, a frame too long for the follower, no wheelbase, no trailer
// length).
#include <cmath>
#include <complex>

namespace zwtest {

using Pt = std::complex<double>;
constexpr double kRefPi = 3.14159265358979323846;

inline double RefWrap(double a) {
    while (a > kRefPi)
        a -= 2 * kRefPi;
    while (a < -kRefPi)
        a += 2 * kRefPi;
    return a;
}

struct RefBus {
    double L = 6, L2 = 1.5, L1 = 6; // wheelbase, joint offset, trailer length
    Pt rear, front, joint, trailer, prevJoint;
    double heading = 0, jointAngle = 0, trailerAngle = 0;
    bool articulated = true;

    // The start pose: the trailer axle 0.01 rad off the heading.
    void Start(double x, double y, double h) {
        rear = {x, y};
        heading = h;
        front = rear + L * std::polar(1.0, h);
        joint = rear - L2 * std::polar(1.0, h);
        prevJoint = joint;
        trailer = rear - (L2 + L1) * std::polar(1.0, h + 0.01);
    }

    // The rule's way of the trailer axle, the quotient where it is well defined.
    double Way(double U, double d) const {
        double X = std::asin(std::sin(U) * d / L1);
        if (std::fabs(std::sin(U)) > 1e-3) return L1 - std::sin(kRefPi - U - X) * L1 / std::sin(U);
        // Near U = 0 the two sines cancel: expand instead.
        return L1 * (1 - std::cos(X)) - d * std::cos(U);
    }

    void Step(double s, double v, double dt, double delta) {
        if (L > 0) heading += dt * std::tan(delta) * v / L;
        rear += s * std::polar(1.0, heading);
        front = rear + (L > 0 ? L : 0) * std::polar(1.0, heading);
        if (!articulated) return;
        joint = rear - L2 * std::polar(1.0, heading);
        jointAngle = L > 0 ? heading - std::atan(std::tan(delta) * L2 / L) : heading;
        if (L1 <= 0) {
            trailer = joint;
            trailerAngle = heading;
            prevJoint = joint;
            return;
        }
        Pt moved = joint - prevJoint;
        double d = std::abs(moved);
        double U = RefWrap(std::arg(moved) - std::arg(trailer - prevJoint));
        const bool longFrame = d >= L1 / 2 || std::fabs(s) >= L1 / 2;
        if (longFrame || (std::fabs(U) < kRefPi - 0.1 && std::fabs(std::sin(U) * d / L1) > 1)) {
            Pt back = trailer - joint;
            trailer = joint + back / std::abs(back) * L1;
        } else {
            double w = std::fabs(U) < kRefPi - 0.1 ? Way(U, d) : std::fabs(s);
            Pt toJoint = joint - trailer;
            Pt delta2 = w * toJoint / std::abs(toJoint);
            double k = std::abs(trailer + delta2 - joint) / L1;
            trailer += k * delta2;
        }
        trailerAngle = std::arg(joint - trailer);
        prevJoint = joint;
    }
};

} // namespace zwtest
