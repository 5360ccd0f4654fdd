// "Loading scenery": the sky first, then the city and its route; the stop
// counters of the first route point; Timer2's signal step.
#include "GameTestSupport.h"

namespace zwtest {
namespace {

class SceneryTest : public GameTest {};

TEST_F(SceneryTest, TheCityAndItsRouteLoadAndTheFirstStopsCountsShow) {
    zw::TZwGameForm& g = MakeGame();
    EXPECT_EQ(PhaseResult("Loading scenery"), "      [  OK  ]");
    ASSERT_NE(g.Miasto, nullptr);
    zw::tmiasto& m = *g.Miasto;
    EXPECT_DOUBLE_EQ(double(m.Fuel), 120);
    EXPECT_EQ(m.RouteCount, 2);
    EXPECT_EQ(m.RoutePos, 1);
    ASSERT_NE(m.CurrentStop(), nullptr);
    EXPECT_EQ(m.CurrentStop()->Name, "Rynek");
    EXPECT_EQ(g.przystanek_liczba->Text(), std::to_string(m.CurrentRoutePoint()->GetOn));
    EXPECT_EQ(g.bus_liczba_2->Text(), std::to_string(m.CurrentRoutePoint()->GetOff));
    // The city's nodes hang where the game window keeps them.
    EXPECT_EQ(m.Objects->Parent(), g.srsw);
    EXPECT_EQ(g.swiatelka->ChildCount(), 1u);
    // The computer's 7:00 (the fixture's clock) is the route's start "RB 7:00".
    EXPECT_NEAR(m.TimeOffset, 0, 1e-9);
}

TEST_F(SceneryTest, Timer2StepsTheSignalHeads) {
    zw::TZwGameForm& g = MakeGame();
    ASSERT_EQ(g.Miasto->liczba_syg, 1);
    ASSERT_TRUE(g.Timer2.onTimer);
    g.Timer2.onTimer();
    g.Timer2.onTimer();
    g.Timer2.onTimer();
    EXPECT_EQ(g.Miasto->Signals[1].Counter, 3);
    EXPECT_EQ(g.Miasto->Signals[1].Aspect, 3); // period 2: sem3 from counter 2
}

TEST_F(SceneryTest, AMissingSkyFailsThePhaseButTheCityStillLoads) {
    Settings().Graphics.Skybox = true;
    fs::remove_all(dir / "Textures" / "Skybox");
    zw::TZwGameForm& g = MakeGame();
    EXPECT_EQ(PhaseResult("Loading scenery"), "      [ FAIL ]");
    ASSERT_NE(g.Miasto, nullptr);
    EXPECT_EQ(g.Miasto->RouteCount, 2);
}

TEST_F(SceneryTest, AMissingMapFailsThePhaseAndLeavesAnEmptyRouteItsUsersCopeWith) {
    MakeGame(false);
    game->Launcher.MapFile = game->Launcher.RouteFile = "Nowhere.ms1";
    game->Startuj();
    EXPECT_EQ(PhaseResult("Loading scenery"), "      [ FAIL ]");
    ASSERT_NE(game->Miasto, nullptr);
    EXPECT_EQ(game->Miasto->RouteCount, 0);
    EXPECT_EQ(game->Miasto->CurrentRoutePoint(), nullptr);
    EXPECT_EQ(game->przystanek_liczba->Text(), "0");
    EXPECT_EQ(PhaseResult("Loading display boards"), "      [  OK  ]") << "the next phases run";
    Frame(0.02);
    game->Timer2.onTimer();
}

} // namespace
} // namespace zwtest
