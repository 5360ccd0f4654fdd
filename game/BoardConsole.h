#pragma once
// The destination-board console: a HUD panel that boots and shuts down with
// a sequence of texts, shows the timetable, a clock and the music player,
// and chooses which generated board bitmaps the bus's four board planes show.
#include "game/TraceEvents.h"

#include <array>
#include <cstdint>
#include <string>

namespace zw {

class HudSpriteNode;
class HudTextNode;
class JsonWriter;
class LoopTimer;
class MaterialLibrary;
class MaterialNode;
class TWyswietlacze;

// The panel `sterownik` and its children.
struct ConsolePanel {
    HudSpriteNode *sterownik = nullptr, *kier1 = nullptr, *kier2 = nullptr, *wygas = nullptr,
                  *wlacz = nullptr;
    std::array<HudTextNode*, 7> text{}; // [1] wysw_ster_text, [2..6] wysw_ster_text_2 .. _6
    HudTextNode* zegar = nullptr;       // wysw_ster_zegar
};

class BoardConsole {
  public:
    enum State : int32_t { Off = 0, SwitchingOn = 1, SwitchingOff = 2, On = 3 };

    BoardConsole(LoopTimer& timer3, LoopTimer& timer4) : timer3_(timer3), timer4_(timer4) {}
    BoardConsole(const BoardConsole&) = delete;
    BoardConsole& operator=(const BoardConsole&) = delete;

    // boards2: GLMaterialLibrary2 with the blank boards and places 14 to 16.
    void Attach(const ConsolePanel& panel, MaterialLibrary* boards2);
    // The board generator: the line number and direction texts, the board definitions.
    void SetGenerator(TWyswietlacze* generator) { generator_ = generator; }
    // The bus's board planes: [1] front, [2] and [3] sides, [4] rear; any may be null.
    std::array<MaterialNode*, 5> BoardPlanes{};

    int32_t ConsoleState = Off;
    int32_t PowerOnStep = 0, PowerOffStep = 0;
    int32_t Kierunek = 1; // the direction shown, 1 to 5

    // Start-up: whether the chosen bus and texture set have "wysw.bus"
    // (tested once; without it the console cannot be switched on).
    void CheckBoardFile(const std::string& busFolder, const std::string& textureSet);
    bool BoardFileExists() const { return boardFile_; }
    // The timetable page: the current route point and the next one ("" and
    // no next point: an empty route leaves both texts empty).
    void ShowTimetable(const std::string& current, const std::string& next);

    // Keys, called every frame with each key's state.
    void PowerKey(bool down);                     // 43, while held
    void BoardsOffKey(bool down);                 // 42, while held
    void PageKey(int page, bool down);            // 45, 46, 47: pages 1 to 3, while held
    void PanelKey(bool down);                     // 44, on press
    void DirectionKeys(bool down40, bool down41); // on press, one latch for both
    // All eight in the order the controls read them: actions 40 to 47.
    void Keys(const std::array<bool, 8>& down);

    // The power sequence, once per frame.
    void PowerStep();
    // Timer3 and Timer4: one second of switching on or off.
    void Timer3Timer() { ++PowerOnStep; }
    void Timer4Timer() { ++PowerOffStep; }

    void DumpState(JsonWriter& w) const;
    // The console's events since the last trace line, then forgets them.
    void TraceFields(JsonWriter& w);

  private:
    void ShowPage(int page);
    void Text(int i, const char* t);
    void BlankBoards();
    void ShowDirection();
    void Event(const char* what);
    bool PanelVisible() const;

    LoopTimer& timer3_;
    LoopTimer& timer4_;
    ConsolePanel panel_;
    MaterialLibrary* boards2_ = nullptr;
    TWyswietlacze* generator_ = nullptr;
    bool boardFile_ = false;
    bool panelLatch_ = false, directionLatch_ = false;
    bool boardsRead_ = false; // the boot's second step has read the board definitions
    TraceEvents events_;
};

} // namespace zw
