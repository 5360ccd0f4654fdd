#pragma once
// A timed script of control changes that drives one bus without the game, for
// bus makers tuning a bus and for tests of the motion:
//
//   TIME Member VALUE   Member: Steer Throttle Brake Clutch Gear AutoShift
//                       EngineOn Indicator KneelState
//   TIME door K open|close
//   TIME lights
//
// TIME in seconds from the start; blank lines and lines starting with "#" are
// skipped. Each frame applies the lines that are due, then runs Policz and
// Rusz, and the indicators' blink step every 0.5 s as the game does; the brake
// lights are lit while the brake is applied, as the controls light them.
#include <string>
#include <string_view>
#include <vector>

namespace zw {

class tbusz;
class tzdlogger;

struct DriveCommand {
    enum What {
        Steer,
        Throttle,
        Brake,
        Clutch,
        Gear,
        AutoShift,
        EngineOn,
        Indicator,
        KneelState,
        DoorOpen,
        DoorClose,
        Lights
    };
    double Time = 0;
    What Kind = Steer;
    double Value = 0; // the member's value, or the door number
    int Line = 0;     // in the script, for messages
};

// Reads a script; EConvertError naming the file and line of a bad one.
std::vector<DriveCommand> ReadDriveScript(std::string_view bytes, const std::string& name,
                                          tzdlogger* log = nullptr);

class BusDriver {
public:
    // EConvertError when a line names a door the bus does not have.
    BusDriver(tbusz& bus, std::vector<DriveCommand> script, const std::string& name);

    // When the drive ends by itself: 5 s after the last line.
    double EndTime() const;
    double Time() const { return time_; }
    long Frames() const { return frames_; }
    // One frame of dt seconds.
    void Frame(double dt);

private:
    void Apply(const DriveCommand& c);

    tbusz& bus_;
    std::vector<DriveCommand> script_;
    size_t next_ = 0;
    double time_ = 0, blinkTimer_ = 0;
    long frames_ = 0;
};

} // namespace zw
