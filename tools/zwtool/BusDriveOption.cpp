/*
 * Parses the drive options of zwtool bus and runs the drive over a bus that is already loaded.
 * TakeBusDriveOption consumes one option and its value from the argument list. RunBusDrive steps a
 * BusDriver for a fixed number of frames. On each frame it may append one JSON line to the trace
 * file and, when a screenshot is wanted, an axle position to a GroundTrail every quarter second of
 * drive time. Afterwards it prints the bus's final pose and hands the trail to ShootDrivenBus,
 * which needs the scene the bus was built in.
 */
#include "tools/zwtool/BusDriveOption.h"
#include "tools/zwtool/BusDriveShot.h"

#include "bus/BusDriveScript.h"
#include "bus/tbusz.h"
#include "util/Errors.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"
#include "util/Paths.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace zwtool {

bool TakeBusDriveOption(const std::vector<std::string>& args, size_t& i, BusDriveOptions& o) {
    const std::string& a = args[i];
    // Moves i onto the value, so the caller's loop, which increments i once more, ends up past
    // both the option and its value. It throws when the option is the last argument.
    auto value = [&](const char* what) -> const std::string& {
        if (i + 1 >= args.size()) throw zw::EConvertError(a + " needs " + what);
        return args[++i];
    };
    if (a == "--drive")
        o.driveFile = value("a script file");
    else if (a == "--trace")
        o.traceFile = value("a file name");
    else if (a == "--screenshot")
        o.screenshot = value("a PNG file name");
    else if (a == "--dt") {
        o.dt = zw::ParseFloat(value("seconds"));
        // Written as !(x > 0) so that a NaN would be refused as well, since every comparison with
        // NaN is false.
        if (!(o.dt > 0) || o.dt > 5) throw zw::EConvertError("--dt must be above 0 and at most 5");
    } else if (a == "--seconds") {
        o.seconds = zw::ParseFloat(value("seconds"));
        if (!(o.seconds > 0) || o.seconds > 3600)
            throw zw::EConvertError("--seconds must be above 0 and at most 3600");
    } else if (a == "--roll") {
        o.roll = zw::ParseFloat(value("a factor"));
        if (!(o.roll >= 0) || o.roll > 5) throw zw::EConvertError("--roll must be 0 to 5");
    } else
        return false;
    return true;
}

namespace {

// Deleter for the trace's unique_ptr: the file is closed on every way out of RunBusDrive,
// including a throw from WriteFrame.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void WriteFrame(std::FILE* f, zw::JsonWriter& w, const zw::tbusz& bus, const zw::BusDriver& d) {
    // One writer serves every frame; Clear drops the previous frame's text so that each line
    // written holds a single object.
    w.Clear();
    w.BeginObject();
    w.Field("frame", long(d.Frames()));
    w.Field("t", d.Time());
    bus.MotionTraceFields(w);
    w.EndObject();
    const std::string& text = w.Text();
    // Both the text and its newline must be written; either failing throws, and the FileCloser
    // still closes the file.
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fputc('\n', f) == EOF)
        throw zw::EInOutError("cannot write the trace");
}

} // namespace

bool RunBusDrive(zw::tbusz& bus, const BusDriveOptions& o, zw::Scene* scene) {
    // Set before the driver is made, so the roll factor already applies to the first frame.
    bus.BodyRollFactor = o.roll;
    zw::BusDriver driver(bus, zw::ReadDriveScript(zw::ReadFileText(o.driveFile), o.driveFile), o.driveFile);

    std::unique_ptr<std::FILE, FileCloser> trace;
    if (!o.traceFile.empty()) {
        trace.reset(std::fopen(o.traceFile.c_str(), "wb"));
        if (!trace) throw zw::EInOutError("cannot create \"" + o.traceFile + "\"");
    }
    // A positive --seconds wins; with the default 0 the driver's EndTime decides how long to
    // drive.
    const double end = o.seconds > 0 ? o.seconds : driver.EndTime();
    // The epsilon keeps a floating quotient that lands a hair above a whole number from adding a
    // frame. For example, 2 s at dt 1/60 gives 120 frames, not 121. Example with 2.01 s: the
    // quotient 120.6 rounds up to 121, so the last frame reaches at least the end time.
    const long frames = long(std::ceil(end / o.dt - 1e-9));
    zw::JsonWriter w;
    GroundTrail trail;
    double nextDot = 0;
    for (long n = 0; n < frames; ++n) {
        driver.Frame(o.dt);
        if (trace) WriteFrame(trace.get(), w, bus, driver);
        // nextDot starts at 0, so the first frame always records a dot. After that a dot is
        // recorded each 0.25 s of driven time, at most one per frame even when dt exceeds 0.25.
        if (!o.screenshot.empty() && driver.Time() >= nextDot) {
            nextDot += 0.25;
            // Stored as a flat x, y pair; Dots later places the bus's y on the scene's z axis.
            trail.rear.insert(trail.rear.end(), {float(bus.RearAxlePt.x), float(bus.RearAxlePt.y)});
            if (bus.Articulated)
                trail.trailer.insert(trail.trailer.end(),
                                     {float(bus.TrailerAxlePt.x), float(bus.TrailerAxlePt.y)});
        }
    }
    std::printf("drove %ld frames, %.3f s: rear axle at %.3f %.3f, heading %.2f degrees, speed %.2f m/s, "
                "odometer %.4f km\n",
                driver.Frames(), driver.Time(), bus.PosX, bus.PosY, bus.Heading, double(bus.Naped.Speed),
                bus.Odometer);
    if (bus.Articulated)
        std::printf("trailer axle at %.3f %.3f, %.3f m behind the joint\n", bus.TrailerAxlePt.x,
                    bus.TrailerAxlePt.y,
                    std::hypot(bus.JointPt.x - bus.TrailerAxlePt.x, bus.JointPt.y - bus.TrailerAxlePt.y));
    // Without a screenshot the drive has already succeeded.
    if (o.screenshot.empty()) return true;
    // A screenshot was asked for but there is no scene to draw it in, so it fails without
    // throwing.
    if (!scene) {
        std::fprintf(stderr, "zwtool bus: no scene to take a picture of\n");
        return false;
    }
    return ShootDrivenBus(*scene, bus, trail, o.screenshot);
}

} // namespace zwtool
