// The destination-board console on a panel of its own: the boot and the
// shut-down, pages, the five directions and the bus's board planes.
#include "game/BoardConsole.h"
#include "boards/TWyswietlacze.h"
#include "platform/scene/Hud.h"
#include "platform/scene/Shapes.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/null/NullWindowSystem.h"
#include "util/JsonWriter.h"
#include "util/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace zw;
namespace fs = std::filesystem;

namespace {

// Builds a temporary app folder. It holds a wysw.bus board file for Bus/Set and one bitmap copied
// as the front, side and rear picture of directions 1 to 5, with no rear picture for direction 4.
// It then wires a console panel of HUD nodes, two one-second loop timers, a material library and
// four board planes to a BoardConsole. The tests drive the console only through frames of key
// states and simulated seconds.
class BoardConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("zw_console_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "tab");
        fs::create_directories(dir / "model" / "Bus" / "Set");
        // This is the board file that CheckBoardFile looks for under model/Bus/Set.
        std::ofstream(dir / "model" / "Bus" / "Set" / "wysw.bus") << "Test\nzolte\n1\nm_przod\nprzod\n";
        SetAppDir(dir.string());
        fs::path picture = fs::path(ZW_GAME_DIR) / "Textures" / "d_cl.bmp";
        // Direction 4 has no rear picture; ADirectionWithoutItsRearBitmap relies on this gap.
        for (int d = 1; d <= 5; ++d)
            for (const char* f : {"przod", "bok", "tyl"})
                if (!(d == 4 && std::string(f) == "tyl"))
                    fs::copy_file(picture, dir / "tab" / (f + std::to_string(d) + ".bmp"));

        // All 29 material names are empty except 5, 6 and 7, which hold the blank board materials
        // the planes start with. The tests later find tb_p and tb_b at 14 and 15.
        for (int i = 0; i < 29; ++i)
            lib.Add(i == 5 ? "tb_bp" : i == 6 ? "tb_bb" : i == 7 ? "tb_bt" : "");
        panel.sterownik = &sterownik;
        panel.kier1 = &kier1;
        panel.kier2 = &kier2;
        panel.wygas = &wygas;
        panel.wlacz = &wlacz;
        // Texts 1 to 6 make up three pages of two; index 0 is unused. Only page 1 starts visible.
        for (int i = 1; i <= 6; ++i) {
            panel.text[size_t(i)] = &texts[size_t(i)];
            texts[size_t(i)].SetVisible(i <= 2);
        }
        panel.zegar = &zegar;
        // The panel, the power light and the clock start hidden; action 44 shows the panel.
        sterownik.Hide();
        wlacz.Hide();
        zegar.Hide();
        // In the tests below, timer3 steps the boot and timer4 steps the shut-down.
        console = std::make_unique<BoardConsole>(timer3, timer4);
        console->Attach(panel, &lib);
        generator.BusFolder = "Bus";
        generator.TextureSet = "Set";
        generator.Teksty.LineNumber = "17";
        for (int d = 1; d <= 5; ++d)
            generator.Teksty.Kierunek(d).Linia1 = "Kierunek " + std::to_string(d);
        console->SetGenerator(&generator);
        for (int k = 1; k <= 4; ++k) {
            planes[size_t(k)].Hide();
            // Plane 1 is the front and starts on tb_bp, planes 2 and 3 are the sides on tb_bb, and
            // plane 4 is the rear on tb_bt.
            planes[size_t(k)].UseLibMaterial(&lib, k == 1 ? "tb_bp" : k == 4 ? "tb_bt" : "tb_bb");
            console->BoardPlanes[size_t(k)] = &planes[size_t(k)];
        }
        // The board file is checked here once. WithoutTheBoardFile shows that a file appearing
        // later is not seen.
        console->CheckBoardFile("Bus", "Set");
    }
    void TearDown() override {
        console.reset();
        fs::remove_all(dir);
    }
    std::string T(int i) { return texts[size_t(i)].Text(); }
    // Frames with the keys (actions 40 to 47) in the given state.
    void Frames(int n, std::array<bool, 8> keys = {}) {
        // Each frame hands the console all eight key states before its power step. A key held for
        // n frames is therefore seen in n frames in a row.
        for (int i = 0; i < n; ++i) {
            console->Keys(keys);
            console->PowerStep();
        }
    }
    static std::array<bool, 8> Action(int a) {
        std::array<bool, 8> k{};
        // Actions 40 to 47 map to indices 0 to 7; any other action would index outside the array.
        k[size_t(a - 40)] = true;
        return k;
    }
    void Press(int action) {
        // The release frame makes the next press a new edge, not a key still held.
        Frames(1, Action(action));
        Frames(1);
    }
    // One second of the console's running timer, then a frame.
    void Second() {
        // Only a running timer fires, as the loop would do. The three frames after it let the
        // console act on the tick.
        if (timer3.Enabled()) console->Timer3Timer();
        if (timer4.Enabled()) console->Timer4Timer();
        Frames(3);
    }
    void Boot() {
        // Action 44 shows the panel, 43 powers on, and four seconds run the four boot messages
        // through to On.
        Press(44);
        Press(43);
        for (int s = 0; s < 4; ++s)
            Second();
    }
    std::string Planes() {
        std::string s;
        // For example, "tb_p+ tb_b+ tb_b+ tb_t+ " once a direction is shown, with + for visible
        // and - for hidden.
        for (int k = 1; k <= 4; ++k)
            s += planes[size_t(k)].Mat().LibMaterialName() + (planes[size_t(k)].Visible() ? "+ " : "- ");
        return s;
    }

    fs::path dir;
    // Each frame of the null window system lasts 1/50 s.
    NullWindowSystem system{1.0 / 50};
    MessageLoop loop{system};
    LoopTimer timer3{loop, 1000}, timer4{loop, 1000};
    MaterialLibrary lib{"GLMaterialLibrary2"};
    HudSpriteNode sterownik, kier1, kier2, wygas, wlacz;
    std::array<HudTextNode, 7> texts;
    HudTextNode zegar;
    ConsolePanel panel;
    std::array<PlaneNode, 5> planes;
    TWyswietlacze generator;
    std::unique_ptr<BoardConsole> console;
};

TEST_F(BoardConsoleTest, BootShowsFourMessagesOneSecondApartAndEndsOn) {
    Press(44);
    EXPECT_TRUE(sterownik.Visible());
    // The key is not released, so the state is checked in the very frame of the press.
    Frames(1, Action(43));
    EXPECT_EQ(console->ConsoleState, BoardConsole::SwitchingOn);
    EXPECT_TRUE(timer3.Enabled());
    EXPECT_TRUE(wlacz.Visible());
    EXPECT_TRUE(zegar.Visible());
    EXPECT_EQ(T(1), "Prosze czekac.");
    const char* want[][2] = {{"Prosze czekac..", "Sprawdzanie urzadzen..."},
                             {"Prosze czekac...", "OK..."},
                             {"Prosze czekac....", "Wczytywanie danych..."},
                             {"Gotowy do pracy", "Witaj! Szerokiej drogi!"}};
    for (int s = 0; s < 4; ++s) {
        Second();
        EXPECT_EQ(T(1), want[s][0]) << "second " << s + 1;
        EXPECT_EQ(T(2), want[s][1]) << "second " << s + 1;
    }
    EXPECT_EQ(console->ConsoleState, BoardConsole::On);
    EXPECT_EQ(console->PowerOnStep, 0);
    EXPECT_FALSE(timer3.Enabled());
    EXPECT_EQ(generator.LineFile, "tab\\akt.lin");
    EXPECT_EQ(generator.NrKierunku, 2);
}

TEST_F(BoardConsoleTest, ShutDownBlanksTheBoardsBeforeTheGoodbyeAndEndsOff) {
    Boot();
    Press(41);
    // Choosing a direction gives the planes the tb_p, tb_b and tb_t materials and shows them.
    ASSERT_EQ(Planes(), "tb_p+ tb_b+ tb_b+ tb_t+ ");
    Press(46); // page 2 shown; power-off goes back to page 1
    Frames(1, Action(43));
    EXPECT_EQ(console->ConsoleState, BoardConsole::SwitchingOff);
    // Powering off while page 2 is shown returns to page 1.
    EXPECT_TRUE(texts[1].Visible() && texts[2].Visible() && !texts[3].Visible() && !texts[4].Visible());
    Frames(1);
    // The frame after power-off blanks the second text to a single space.
    EXPECT_EQ(T(2), " ");
    Second();
    // The first shut-down second hides the boards and puts the blank materials back.
    EXPECT_EQ(Planes(), "tb_bp- tb_bb- tb_bb- tb_bt- ");
    EXPECT_EQ(T(2), "Wylaczanie urzadzen...");
    Second();
    Second();
    // After three seconds the state is already Off while the goodbye still shows. The fourth
    // second clears both texts, hides the light and the clock and stops timer4.
    EXPECT_EQ(console->ConsoleState, BoardConsole::Off);
    EXPECT_EQ(T(2), "Do widzenia! Milego dnia!");
    Second();
    EXPECT_EQ(T(1), "");
    EXPECT_EQ(T(2), "");
    EXPECT_FALSE(wlacz.Visible());
    EXPECT_FALSE(zegar.Visible());
    EXPECT_FALSE(timer4.Enabled());
}

TEST_F(BoardConsoleTest, PowerOnInTheLastSecondOfAShutDownBootsCleanly) {
    Boot();
    Press(41);
    Press(43);
    Second();
    Second();
    Second();
    ASSERT_EQ(console->ConsoleState, BoardConsole::Off);
    ASSERT_TRUE(timer4.Enabled());
    // Powering on stops timer4, so its pending last step cannot clear the new boot's messages.
    Press(43); // the shut-down's last second has not passed
    EXPECT_FALSE(timer4.Enabled());
    // Six seconds cover the four boot steps with room to spare.
    for (int s = 0; s < 6; ++s)
        Second();
    EXPECT_EQ(console->ConsoleState, BoardConsole::On);
    EXPECT_EQ(T(1), "Gotowy do pracy");
    EXPECT_TRUE(wlacz.Visible());
    Press(41);
    // With the console on, a direction press shows the line number, 17, on page 1.
    EXPECT_EQ(T(1), "L: 17");
    EXPECT_EQ(console->ConsoleState, BoardConsole::On);
}

TEST_F(BoardConsoleTest, PowerOffInTheLastSecondOfABootShutsDownCleanly) {
    Press(44);
    Press(43);
    Second();
    Second();
    Second();
    ASSERT_EQ(console->ConsoleState, BoardConsole::On);
    // The state already reads On while timer3 still waits for the boot's last second; powering off
    // stops it.
    Press(43);
    EXPECT_FALSE(timer3.Enabled());
    for (int s = 0; s < 6; ++s)
        Second();
    EXPECT_EQ(console->ConsoleState, BoardConsole::Off);
    EXPECT_EQ(T(1), "");
    EXPECT_FALSE(timer3.Enabled());
    EXPECT_FALSE(timer4.Enabled());
}

TEST_F(BoardConsoleTest, PowerKeyDoesNothingWhileSwitchingOrWithTheHiddenPanel) {
    // With the panel hidden, the power key is ignored. Once booting, holding it for five frames
    // leaves the boot at step 1.
    Frames(3, Action(43));
    EXPECT_EQ(console->ConsoleState, BoardConsole::Off) << "the panel is hidden";
    Press(44);
    Frames(1, Action(43));
    Second();
    Frames(5, Action(43));
    EXPECT_EQ(console->ConsoleState, BoardConsole::SwitchingOn);
    EXPECT_EQ(console->PowerOnStep, 1);
}

TEST_F(BoardConsoleTest, DirectionsStepThroughFiveAndWrapOncePerPress) {
    Boot();
    struct Case {
        int action, from, to;
    } cases[] = {{41, 1, 2}, {41, 5, 1}, {40, 1, 5}, {40, 3, 2}};
    for (const Case& c : cases) {
        console->Kierunek = c.from;
        // Ten frames held count as one press.
        Frames(10, Action(c.action)); // held: one step
        Frames(1);
        EXPECT_EQ(console->Kierunek, c.to) << c.action << " from " << c.from;
        EXPECT_EQ(T(2), "K: Kierunek " + std::to_string(c.to));
    }
    // Both keys held: the second adds nothing until both are up.
    console->Kierunek = 2;
    Frames(1, Action(41));
    std::array<bool, 8> both{};
    both[0] = both[1] = true;
    // With 41 already held, adding 40 changes nothing: 2 became 3 once and stays 3.
    Frames(5, both);
    EXPECT_EQ(console->Kierunek, 3);
}

TEST_F(BoardConsoleTest, ADirectionWithoutItsRearBitmapLeavesTheRearPlaneAsItWas) {
    Boot();
    console->Kierunek = 3;
    // Going from 3 to 4 updates the front and side planes, while the rear plane stays hidden.
    Press(41); // direction 4 has no rear bitmap
    EXPECT_EQ(Planes(), "tb_p+ tb_b+ tb_b+ tb_t- ");
    EXPECT_FALSE(wygas.Visible());
    EXPECT_EQ(lib.At(14)->Name(), "tb_p");
    EXPECT_EQ(lib.At(15)->Name(), "tb_b");
    EXPECT_TRUE(lib.At(14)->HasTexture());
    // Action 42 blanks every board and shows the ready messages.
    Press(42);
    EXPECT_EQ(Planes(), "tb_bp- tb_bb- tb_bb- tb_bt- ");
    EXPECT_EQ(T(1), "Gotowy do pracy.");
    EXPECT_EQ(T(2), "System aktywny.");
}

TEST_F(BoardConsoleTest, PagesShowTheirTwoTextsOnlyWhenOn) {
    Press(44);
    // Action 47 while Off leaves page 1 shown.
    Press(47);
    EXPECT_TRUE(texts[1].Visible()) << "pages need the console on";
    Press(43);
    for (int s = 0; s < 4; ++s)
        Second();
    for (int page = 1; page <= 3; ++page) {
        // Page p, action 44+p, shows texts 2p-1 and 2p. For example, page 2 shows texts 3 and 4,
        // the two values of i for which (i+1)/2 is 2.
        Frames(1, Action(44 + page));
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(texts[size_t(i)].Visible(), (i + 1) / 2 == page) << page << " " << i;
    }
    // The panel hidden: no page, no direction.
    Press(44);
    // The panel is hidden by action 44, so page 1 is not brought back and page 3's text stays.
    Frames(1, Action(45));
    EXPECT_TRUE(texts[5].Visible());
    Press(41);
    EXPECT_EQ(console->Kierunek, 1);
}

TEST_F(BoardConsoleTest, WithoutTheBoardFileTheConsoleSaysSoAndStaysOff) {
    // The set "Other" has no wysw.bus, so powering on is refused and the two warning texts are
    // shown.
    console->CheckBoardFile("Bus", "Other");
    Press(44);
    Frames(5, Action(43));
    EXPECT_EQ(console->ConsoleState, BoardConsole::Off);
    EXPECT_EQ(T(1), "Brak pliku wysw.bus w dla tekstury.");
    EXPECT_EQ(T(2), "Prawdopodobny brak definicji tablic.");
    // Tested once: the file appearing later changes nothing.
    fs::create_directories(dir / "model" / "Bus" / "Other");
    std::ofstream(dir / "model" / "Bus" / "Other" / "wysw.bus") << "\n";
    Frames(5, Action(43));
    EXPECT_EQ(console->ConsoleState, BoardConsole::Off);
}

TEST_F(BoardConsoleTest, DumpAndTraceTellTheStateAndTheEvents) {
    Boot();
    Press(41);
    JsonWriter w;
    console->TraceFields(w);
    // Before this call the console was booted and a direction chosen, so state 3 here is On.
    // TraceFields reports the events since its last call and then empties them, as the second
    // call's empty list shows.
    EXPECT_EQ(w.Text(), R"({"events":["power on","on","direction"],"ConsoleState":3,"Kierunek":2})");
    w.Clear();
    console->TraceFields(w);
    EXPECT_EQ(w.Text(), R"({"events":[],"ConsoleState":3,"Kierunek":2})");
    w.Clear();
    console->DumpState(w);
    // DumpState gives each text with its visibility and each plane with its material and
    // visibility.
    EXPECT_NE(w.Text().find(R"("text":"K: Kierunek 2","shown":true)"), std::string::npos) << w.Text();
    EXPECT_NE(w.Text().find(R"({"material":"tb_t","visible":true}]})"), std::string::npos) << w.Text();
}

} // namespace
