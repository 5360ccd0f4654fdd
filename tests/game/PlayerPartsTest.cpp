// The game window with its timers, board console and music player: the
// start-up's music search, the keys of the key table, the console booting on
// the message loop's timers, and the timers' traps.
#include "GameTestSupport.h"
#include "util/Errors.h"
#include "util/JsonWriter.h"
#include "util/NumText.h"

using namespace zw;
using namespace zwtest;

namespace {

class PlayerPartsTest : public GameTest {
  protected:
    // Copies the controls file and three copies of one 2-second tone. The tones are copied in an
    // order and letter case that differ from their sorted order. It also copies a display-board
    // file into the texture set "Set" of a bus named "Test Bus".
    void SetUp() override {
        GameTest::SetUp();
        fs::copy_file(fs::path(ZW_GAME_DIR) / "joyst.bu", dir / "joyst.bu",
                      fs::copy_options::overwrite_existing);
        fs::create_directories(dir / "radio");
        for (const char* n : {"c Trzeci.mp3", "A Pierwszy.MP3", "b Drugi.mp3"})
            fs::copy_file(std::string(ZW_TEST_DIR) + "/sound/fixtures/tone2s.mp3", dir / "radio" / n);
        fs::create_directories(dir / "model" / "Test Bus" / "Set");
        fs::copy_file(fs::path(ZW_GAME_DIR) / "model" / "Orvena City" / "Plofmar" / "wysw.bus",
                      dir / "model" / "Test Bus" / "Set" / "wysw.bus");
    }
    // MakeGame(false) leaves the game unstarted, so the launcher fields set here are in place
    // before Startuj reads them. The fields give the texture set, the music folder, and day, dusk
    // and night starting at 6:00, 19:00 and 21:00.
    TZwGameForm& Start() {
        MakeGame(false);
        game->Launcher.TextureSet = "Set";
        game->Launcher.MusicFolder = (dir / "radio").string() + "/";
        game->Launcher.DayStart = EncodeTime(6, 0, 0);
        game->Launcher.DuskStart = EncodeTime(19, 0, 0);
        game->Launcher.NightStart = EncodeTime(21, 0, 0);
        game->Startuj();
        return *game;
    }
    // Message-loop passes (timers, then a frame) until the loop's clock has
    // advanced by the given seconds; the computer's clock follows it.
    void Run(double seconds) {
        double end = system->Now() + seconds;
        while (system->Now() < end) {
            // Sets the computer's clock to the loop's time before each pass, so both clocks stay
            // together.
            clockSeconds = system->Now();
            loop->Step();
        }
    }
    // Presses and releases the key with 20 ms of loop passes after each, so the game sees the key
    // held on one pass and released on a later one.
    void Tap(int vk) {
        Key(vk, true);
        Run(0.02);
        Key(vk, false);
        Run(0.02);
    }
    std::string Heard() {
        for (const ChannelInfo& c : sound.Audible())
            if (c.isStream) return fs::path(c.path).filename().string();
        return "";
    }
    // Text of line i of the board console's display.
    std::string T(int i) { return game->wysw_ster_text[size_t(i)]->Text(); }
};

TEST_F(PlayerPartsTest, StartUpListsTheMusicAndTheKeysPlayAndSkip) {
    TZwGameForm& g = Start();
    EXPECT_EQ(PhaseResult("Searching music"), "      [  OK  ]");
    EXPECT_EQ(g.Music.TrackCount, 3);
    // Sorting ignores letter case, which puts "A Pierwszy.MP3" first.
    EXPECT_EQ(g.Music.Tracks[1], "A Pierwszy.MP3");
    EXPECT_EQ(g.Music.Tracks[4], "@@@");
    EXPECT_EQ(g.Music.CurrentTrack, 1);

    Tap(117); // F6: play
    EXPECT_EQ(Heard(), "A Pierwszy.MP3");
    EXPECT_EQ(T(6), "A Pierwszy.MP3");
    // The tone lasts 2 s, which shows as 0:02.
    EXPECT_EQ(T(5), "1/3 - [ 0:02 ]");
    Tap(119); // F8: next
    EXPECT_EQ(Heard(), "b Drugi.mp3");
    // Previous from track 2 goes to 1, and previous again wraps to 3.
    Tap(118); // F7: previous
    Tap(118);
    EXPECT_EQ(Heard(), "c Trzeci.mp3");
    EXPECT_EQ(T(5), "3/3 - [ 0:02 ]");
    Tap(116); // F5: stop
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(T(6), "STOP");
}

TEST_F(PlayerPartsTest, TheConsoleBootsOnTheLoopsTimersWithAMessageEverySecond) {
    TZwGameForm& g = Start();
    ASSERT_TRUE(g.Console.BoardFileExists());
    Tap(75); // K: the panel
    ASSERT_TRUE(g.sterownik->Visible());
    Key(96, true); // Num 0: power
    Run(0.02);
    Key(96, false);
    std::vector<std::pair<double, std::string>> seen;
    double start = system->Now();
    while (system->Now() < start + 5) {
        Run(0.02);
        if (seen.empty() || seen.back().second != T(2)) seen.emplace_back(system->Now() - start, T(2));
    }
    std::vector<std::string> texts;
    for (auto& s : seen)
        texts.push_back(s.second);
    EXPECT_EQ(texts, (std::vector<std::string>{"", "Sprawdzanie urzadzen...", "OK...",
                                               "Wczytywanie danych...", "Witaj! Szerokiej drogi!"}));
    // Changes from the third one on must come one second apart, within 50 ms. The first change,
    // away from "", is not timed.
    for (size_t i = 2; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i].first - seen[i - 1].first, 1.0, 0.05) << i;
    EXPECT_EQ(g.Console.ConsoleState, BoardConsole::On);
    // Once the boot has finished, Timer3 is off.
    EXPECT_FALSE(g.Timer3.Enabled());
    // Timer1 keeps the console's clock on the game's time.
    EXPECT_TRUE(g.wysw_ster_zegar->Visible());
    EXPECT_EQ(g.wysw_ster_zegar->Text().size(), 8u);
    // Whole seconds, at most one tick (100 ms) behind.
    EXPECT_NEAR(ParseTime(g.wysw_ster_zegar->Text()) * 86400, g.GameTime * 86400, 1.2);

    Tap(102); // Num 6: direction 2
    EXPECT_EQ(g.Console.Kierunek, 2);
    EXPECT_EQ(T(1), "L: ");
    Tap(117); // F6: play
    Tap(99);  // Num 3: the player's page
    EXPECT_TRUE(g.sterownik->Visible());
    EXPECT_TRUE(g.wysw_ster_text[5]->Visible());
    EXPECT_FALSE(g.wysw_ster_text[1]->Visible());
}

TEST_F(PlayerPartsTest, AFailingTimerIsLoggedAndKeepsRunning) {
    struct ThrowingCity : TimersCity {
        // Throws on every call, so each Timer2 tick fails.
        void ZmienSwiatla() override { throw ERangeError("signal head out of range"); }
        bool CurrentStop(NavStop&) const override { return false; }
    } city;
    TZwGameForm& g = Start();
    g.Timers.City = &city;
    // 2.5 s is enough for at least two Timer2 ticks, and each must leave its own trap line in the
    // log.
    Run(2.5);
    EXPECT_TRUE(g.Timer2.Enabled());
    int traps = 0;
    for (const std::string& l : LogLines())
        traps += l.find("TZwGameForm.Timer2Timer)") != std::string::npos;
    EXPECT_GE(traps, 2);
    // The city is a local of this test while the game belongs to the fixture, so the pointer is
    // cleared before the city goes out of scope.
    g.Timers.City = nullptr;
}

TEST_F(PlayerPartsTest, TheDumpHasEveryPartAndTheTraceTheirEvents) {
    TZwGameForm& g = Start();
    JsonWriter w;
    // DumpTimers writes a whole object on its own. DumpPlayerParts below writes only members, so
    // it is wrapped in BeginObject and EndObject.
    g.DumpTimers(w);
    EXPECT_EQ(w.Text(), R"({"Timer1":true,"Timer2":true,"Timer3":false,"Timer4":false,"Timer5":false,)"
                        R"("Timer6":false,"Timer7":false,"Timer8":false,"nettimer":false})");
    w.Clear();
    w.BeginObject();
    g.DumpPlayerParts(w);
    w.EndObject();
    for (const char* key :
         {"\"fuel\":{", "\"interior\":{", "\"console\":{", "\"music\":{", "\"sky\":{", "\"timers\":{"})
        EXPECT_NE(w.Text().find(key), std::string::npos) << key;
    Tap(117);
    Run(1.1); // 07:00 and a second: dawn
    w.Clear();
    w.BeginObject();
    g.TracePlayerParts(w);
    w.EndObject();
    // The only music event since the part started is the play from the F6 tap.
    EXPECT_NE(w.Text().find(R"("music":{"events":["play"],"CurrentTrack":1,"playing":true})"),
              std::string::npos)
        << w.Text();
    EXPECT_NE(w.Text().find(R"("timer2Ticks":1,"period":"dawn")"), std::string::npos) << w.Text();
}

} // namespace
