#pragma once
// zwtool bus's drive: the assembled bus driven alone by a timed script of
// control changes (--drive FILE), frame by frame (--dt S), until 5 s after
// the script's last line or for --seconds S, with a trace of every frame
// (--trace OUT, one JSON object a line) and a picture of where it ended
// (--screenshot OUT.png, with the axles' paths on the ground).
#include <cstddef>
#include <string>
#include <vector>

namespace zw {
class Scene;
class tbusz;
} // namespace zw

namespace zwtool {

struct BusDriveOptions {
    std::string driveFile, traceFile, screenshot;
    double dt = 1.0 / 60;
    double seconds = 0; // 0: until 5 s after the last line
    double roll = 0;    // BodyRollFactor: the game's inertial-force setting / 20
    bool Wanted() const { return !driveFile.empty(); }
};

// Takes the drive's option at args[i] (moving i past its value); false when
// args[i] is none of them. EConvertError for a missing or bad value.
bool TakeBusDriveOption(const std::vector<std::string>& args, size_t& i, BusDriveOptions& o);

// Drives the loaded bus and prints where it ended; EConvertError or
// EInOutError for a bad script or a trace that cannot be written. The
// screenshot needs the scene the bus was assembled in; false when it failed.
bool RunBusDrive(zw::tbusz& bus, const BusDriveOptions& o, zw::Scene* scene = nullptr);

} // namespace zwtool
