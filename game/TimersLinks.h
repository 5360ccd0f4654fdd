#pragma once
// What the periodic timers need of the player's bus and of the city. The
// game window hands over adapters of its bus and city; tests use fakes.
#include <cstdint>

namespace zw {

class tnaped;
class SceneNode;
class ArrowLineNode;

// The player's bus beyond its drive train.
class TimersBus {
  public:
    virtual ~TimersBus() = default;
    virtual tnaped& Naped() = 0;
    virtual double PosX() const = 0;
    virtual double PosY() const = 0;
    virtual double Heading() const = 0;  // degrees
    virtual double Odometer() const = 0; // km
    virtual double Steer() const = 0;
    virtual int32_t FuelTank() const = 0; // litres
    virtual double FuelRate() const = 0;
    virtual void SetStarterKey(bool on) = 0; // the dashboard's key
    virtual ArrowLineNode* NavArrow() = 0;   // null when the bus has none
    virtual SceneNode* InteriorPart() = 0;   // null when the bus has none
    virtual float InteriorSteps() const = 0;
};

// A stop as the navigation sees it (map coordinates).
struct NavStop {
    double X = 0, Y = 0, Radius = 0;
};

// The city: its signals and the stop of the current route point.
class TimersCity {
  public:
    virtual ~TimersCity() = default;
    virtual void ZmienSwiatla() = 0;
    // The stop of the current route point; false when there is none (an
    // empty route, a point whose stop number is out of the table).
    virtual bool CurrentStop(NavStop& stop) const = 0;
};

} // namespace zw
