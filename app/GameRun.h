#pragma once
// The game's side of the program: the game window on the program's services, the hand-over from the
// launcher's Start, and the end of a headless run (--frames, --screenshot, the statistics text on stdout).
#include "app/AutopilotDriver.h"
#include "app/CommandLine.h"
#include "boards/TWyswietlacze.h"
#include "game/PlatformServices.h"
#include "game/TZwGameForm.h"
#include "platform/sound/SoundSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace zw {

// The statistics window's text as the end of the game writes it.
class StatisticsText : public GameStatistics {
  public:
    void Append(const std::string& line) override { lines.push_back(line); }
    void Show() override { shown = true; }
    std::vector<std::string> lines;
    bool shown = false;
};

class GameProgram {
  public:
    // The services (sound, clock, renderer) outlive the game.
    GameProgram(const CommandLine& options, MessageLoop& loop, PlatformServices& services);
    ~GameProgram();

    TZwGameForm& Game() { return *game_; }
    StatisticsText& Statistics() { return statistics_; }
    TWyswietlacze& Boards() { return *boards_; }

    // After each pass of the message loop: the sound update, the last frame
    // of --frames (screenshot, then the viewer's close).
    void AfterStep();
    bool Ended() const { return game_->Ended; }

  private:
    void UseCamera(TZwGameForm& g);
    bool cameraSet_ = false;
    const CommandLine& options_;
    MessageLoop& loop_;
    SoundSystem& sound_;
    std::unique_ptr<TZwGameForm> game_;
    StatisticsText statistics_;
    std::unique_ptr<TWyswietlacze> boards_;
    std::unique_ptr<AutopilotDriver> autopilot_; // --autopilot
    bool reported_ = false;                      // --report written
    bool started_ = false;
    double fuelAtStart_ = 0, distanceKm_ = 0;
    void WriteReport();
    double lastNow_ = 0;
};

} // namespace zw
