#pragma once
// The autopilot at the keyboard: it builds the autopilot from the running
// game's objects, asks it after every pass which actions to hold, and posts
// the key codes of joyst.bu's table for them as input events through the
// message loop, so the game handles them as a person's keys.
#include "game/Autopilot.h"

#include <array>

namespace zw {

class MessageLoop;
class TZwGameForm;

class AutopilotDriver {
  public:
    AutopilotDriver(TZwGameForm& game, MessageLoop& loop) : game_(game), loop_(loop) {}
    // After each pass of the loop while the game runs.
    void AfterStep(double dt);
    const Autopilot& Pilot() const { return pilot_; }

  private:
    bool Ready() const;
    void Build();
    AutopilotView View() const;
    void PostKeys(const ActionSet& held);
    void EndGame();

    TZwGameForm& game_;
    MessageLoop& loop_;
    Autopilot pilot_;
    bool built_ = false, ended_ = false;
    std::array<bool, 256> down_{}; // key codes we hold
};

} // namespace zw
