/*
 * Adapts the player's tbusz and tmiasto to the TimersBus and TimersCity interfaces the timers use,
 * and forwards each call to a field or method of the referenced object. Both adapters hold
 * references, so the bus and the city must outlive them, and every read goes to the live object.
 */
#pragma once
// The timers' view of the real bus and city (tbusz, tmiasto).
#include "bus/tbusz.h"
#include "city/tmiasto.h"
#include "game/TimersLinks.h"

namespace zw {

class BusTimersLink : public TimersBus {
  public:
    explicit BusTimersLink(tbusz& bus) : bus_(bus) {}
    tnaped& Naped() override { return bus_.Naped; }
    double PosX() const override { return bus_.PosX; }
    double PosY() const override { return bus_.PosY; }
    double Heading() const override { return bus_.Heading; }
    double Odometer() const override { return bus_.Odometer; }
    double Steer() const override { return bus_.Steer; }
    int32_t FuelTank() const override { return bus_.FuelTank; }
    double FuelRate() const override { return bus_.FuelRate; }
    // The pulpit stores the starter key as 1 or 0, not as a bool.
    void SetStarterKey(bool on) override { bus_.Pulpit.StarterKey = on ? 1 : 0; }
    ArrowLineNode* NavArrow() override { return bus_.NavArrow; }
    SceneNode* InteriorPart() override { return bus_.InteriorPart; }
    float InteriorSteps() const override { return bus_.InteriorSteps; }

  private:
    tbusz& bus_;
};

class CityTimersLink : public TimersCity {
  public:
    explicit CityTimersLink(tmiasto& city) : city_(city) {}
    void ZmienSwiatla() override { city_.ZmienSwiatla(); }
    // A null current stop returns false and leaves stop as it was; otherwise the stop's position
    // and radius are copied into stop.
    bool CurrentStop(NavStop& stop) const override {
        const TStopRec* s = city_.CurrentStop();
        if (!s) return false;
        stop = NavStop{s->X, s->Y, s->Radius};
        return true;
    }

  private:
    tmiasto& city_;
};

} // namespace zw
