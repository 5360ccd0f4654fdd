// The game window's side of the timers, the board console and the music
// player: handing them their HUD items, the start-up work ("Searching music",
// the console's texts), the timer handlers with their traps and the keys.
#include "game/TZwGameForm.h"

#include "boards/TWyswietlacze.h"
#include "game/PlayerLinks.h"
#include "shell/TZwEngine.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"
#include "util/ZwLog.h"

namespace zw {

void TZwGameForm::WirePlayerParts() {
    TimersHud hud;
    hud.hud_servermsg = hud_servermsg;
    hud.hud_bieg = hud_bieg;
    hud.wysw_ster_zegar = wysw_ster_zegar;
    hud.hud_dist = hud_dist;
    hud.sk3 = sk3;
    hud.pozpal2 = pozpal2;
    hud.GLMaterialLibrary2 = &GLMaterialLibrary2;
    hud.GLSkyDome1 = GLSkyDome1;
    hud.NightLights = swiatelka; // the city's street lamps hang under it
    Timers.Attach(hud);
    Timers.EngineChannel = &EngineChannel;

    ConsolePanel panel;
    panel.sterownik = sterownik;
    panel.kier1 = kier1;
    panel.kier2 = kier2;
    panel.wygas = wygas;
    panel.wlacz = wlacz;
    panel.text = wysw_ster_text;
    panel.zegar = wysw_ster_zegar;
    Console.Attach(panel, &GLMaterialLibrary2);
    Music.SetTexts(wysw_ster_text[5], wysw_ster_text[6]);

    Timer1.onTimer = [this] { Timer1Timer(); };
    Timer2.onTimer = [this] { Timer2Timer(); };
    Timer3.onTimer = [this] { Timer3Timer(); };
    Timer4.onTimer = [this] { Timer4Timer(); };
    Timer6.onTimer = [this] { Timer6Timer(); };
    Timer7.onTimer = [this] { Timer7Timer(); };
    Timer8.onTimer = [this] { Timer8Timer(); };
}

// "Loading display boards": the console learns once whether it can be
// switched on, and shows the timetable.
void TZwGameForm::ConsoleStartup() {
    Console.SetGenerator(Wyswietlacze);
    Console.CheckBoardFile(Launcher.BusFolder, Launcher.TextureSet);
    if (Miasto) {
        timersCity_ = std::make_unique<CityTimersLink>(*Miasto);
        Timers.City = timersCity_.get();
    }
    // Without a route both timetable texts stay empty.
    const TRoutePointRec* current = Miasto ? Miasto->CurrentRoutePoint() : nullptr;
    if (!current) {
        Console.ShowTimetable("", "");
        return;
    }
    const TRoutePointRec* next = Miasto->RoutePoint(Miasto->RoutePos + 1);
    Console.ShowTimetable(current->Name + " (" + TimeText(current->Scheduled) + ")",
                          next ? next->Name : "******");
}

// The player's bus, once loaded: the timers read it, the console shows its boards.
void TZwGameForm::AttachPlayerBus(tbusz& bus) {
    timersBus_ = std::make_unique<BusTimersLink>(bus);
    Timers.Bus = timersBus_.get();
    Console.BoardPlanes = {};
    for (size_t k = 1; k <= 4; ++k)
        Console.BoardPlanes[k] = bus.BoardPlanes[k];
}

void TZwGameForm::PhaseMusic() {
    Music.MusicFolder = Launcher.MusicFolder;
    Music.mp3scan();
}

// The end of start-up: the settings the timers follow and the first track.
void TZwGameForm::StartPlayerParts() {
    Timers.Debug = settings_->Game.Debug;
    Timers.Skybox = settings_->Graphics.Skybox;
    Timers.DayStart = Launcher.DayStart;
    Timers.DuskStart = Launcher.DuskStart;
    Timers.NightStart = Launcher.NightStart;
    Music.CurrentTrack = 1;
}

void TZwGameForm::ConsoleAndMusicKeys() {
    InputState& in = loop_.Input();
    auto down = [&](int action) {
        int vk = Controls.Klawisze[size_t(action)];
        return vk > 0 && in.IsKeyDown(vk);
    };
    Music.StopKey(down(28));
    Music.PlayKey(down(29));
    Music.PreviousKey(down(30));
    Music.NextKey(down(31));
    std::array<bool, 8> console{};
    for (int a = 40; a <= 47; ++a)
        console[size_t(a - 40)] = down(a);
    Console.Keys(console);
}

void TZwGameForm::TrapTimer(const char* routine, const char* sender, const std::exception& e) {
    ZwLog& log = EngineLog();
    log.AddException(e, routine, {{"Sender", sender}});
    log.Add("{RAM}");
    log.Add("{HEAP}");
}

void TZwGameForm::Timer1Timer() {
    try {
        Timer1Input in;
        in.gameTime = GameTime;
        in.paused = Paused;
        // The viewer's rate since the last tick, then its count starts again.
        in.framesPerSecond = GLFullScreenViewer1.FramesPerSecond();
        GLFullScreenViewer1.ResetPerformanceMonitor();
        in.joystickX = loop_.Input().Joystick().x;
        Timers.Timer1(in);
    } catch (const std::exception& e) {
        TrapTimer("TZwGameForm.Timer1Timer)", "Timer1", e);
    }
}

void TZwGameForm::Timer2Timer() {
    try {
        Timers.Timer2(GameTime);
    } catch (const std::exception& e) {
        TrapTimer("TZwGameForm.Timer2Timer)", "Timer2", e);
    }
}

// The console's power timers have no trap of their own.
void TZwGameForm::Timer3Timer() {
    Console.Timer3Timer();
}
void TZwGameForm::Timer4Timer() {
    Console.Timer4Timer();
}

void TZwGameForm::Timer6Timer() {
    try {
        Timers.Timer6();
    } catch (const std::exception& e) {
        TrapTimer("TZwGameForm.Timer6Timer)", "Timer6", e);
    }
}

void TZwGameForm::Timer7Timer() {
    try {
        Timers.Timer7();
    } catch (const std::exception& e) {
        TrapTimer("TZwGameForm.Timer7Timer)", "Timer7", e);
    }
}

void TZwGameForm::Timer8Timer() {
    try {
        Timers.Timer8();
    } catch (const std::exception& e) {
        TrapTimer("TZwGameForm.Timer8Timer)", "Timer8", e);
    }
}

void TZwGameForm::DumpTimers(JsonWriter& w) const {
    w.BeginObject();
    const LoopTimer* timers[] = {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8};
    static const char* const kNames[] = {"Timer1", "Timer2", "Timer3", "Timer4",
                                         "Timer5", "Timer6", "Timer7", "Timer8"};
    for (size_t i = 0; i < 8; ++i)
        w.Field(kNames[i], timers[i]->Enabled());
    w.Field("nettimer", nettimer.Enabled());
    w.EndObject();
}

void TZwGameForm::DumpPlayerParts(JsonWriter& w) {
    w.Key("fuel");
    Timers.DumpFuel(w);
    w.Key("interior");
    Timers.DumpInterior(w);
    w.Key("console");
    Console.DumpState(w);
    w.Key("music");
    Music.DumpState(w);
    w.Key("sky");
    Timers.DumpSky(w);
    w.Key("timers");
    DumpTimers(w);
}

void TZwGameForm::TracePlayerParts(JsonWriter& w) {
    w.Key("console");
    Console.TraceFields(w);
    w.Key("music");
    Music.TraceFields(w);
    w.Key("timers");
    Timers.TraceFields(w);
}

} // namespace zw
