// The stop service on a city, bus and door state made in memory: zones, the
// exchange's pace and order, the advance along the route, the counters, the
// doors on demand, the chime, the fuel at start and the route summary.
#include "game/StopService.h"
#include "bus/tbusz.h"
#include "city/tmiasto.h"
#include "game/DriverControls.h"
#include "platform/scene/Hud.h"
#include "shell/TZwLanguages.h"
#include "util/NumText.h"
#include "util/Paths.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace zw {
namespace {

// One route point for a Rig: the stop it is at, how many get off and on, and whether it is a
// request stop.
struct Point {
    int stop;
    int getOff, getOn;
    bool request = false;
};

// Stop 1 at (10, 20), stop 2 at (-50, 0), stop 3 at (100, 100), radius 7.
struct Rig {
    tmiasto city;
    tbusz bus;
    DriverControls doors;
    StopService s;
    // The HUD text nodes the service writes to; Hud() joins the waiting, to-alight and on-board
    // texts.
    std::unique_ptr<HudTextNode> waiting = MakeNode<HudTextNode>(), onBoard = MakeNode<HudTextNode>(),
                                 toAlight = MakeNode<HudTextNode>(), next = MakeNode<HudTextNode>(),
                                 current = MakeNode<HudTextNode>();
    // Game time in days, the same unit as EncodeTime, so that Arrival and Departure can be
    // compared with it.
    double time = 0;

    // Stops and route points are numbered from 1, and slot 0 is left unused. Point i is scheduled
    // at 08:00 plus i−1 minutes. Start runs last, after city, bus, doors and texts are all set,
    // and makes point 1 current.
    explicit Rig(const std::vector<Point>& points, int capacity = 30) {
        const double xy[][2] = {{0, 0}, {10, 20}, {-50, 0}, {100, 100}};
        city.Stops.resize(4);
        for (int n = 1; n <= 3; ++n) {
            TStopRec& st = city.Stops[size_t(n)];
            st.X = xy[n][0], st.Y = xy[n][1], st.Radius = 7, st.Declared = true;
            st.Name = "Stop " + std::to_string(n);
        }
        city.StopMax = 3;
        city.Route.resize(points.size() + 1);
        for (size_t i = 0; i < points.size(); ++i) {
            TRoutePointRec& p = city.Route[i + 1];
            p.StopNo = int16_t(points[i].stop);
            p.GetOff = p.loadedGetOff = int16_t(points[i].getOff);
            p.GetOn = p.loadedGetOn = int16_t(points[i].getOn);
            p.IsRequest = points[i].request;
            p.Scheduled = EncodeTime(8, int(i), 0);
            p.Name = city.Stops[size_t(points[i].stop)].Name;
        }
        // RouteCount counts the real points and leaves out slot 0.
        city.RouteCount = int32_t(points.size());
        bus.Capacity = capacity;
        s.City = &city;
        s.Bus = &bus;
        s.Doors = &doors;
        s.Texts = StopTexts{waiting.get(), onBoard.get(), toAlight.get(), next.get(), current.get()};
        s.Start();
    }
    // PosX takes the stop's X with its sign flipped; the tests rely on this placing the bus at the
    // centre of the stop's zone.
    void At(int stop) {
        bus.PosX = -city.Stops[size_t(stop)].X;
        bus.PosY = city.Stops[size_t(stop)].Y;
    }
    // The door count and the any-door-open flag are set together, so the service sees them agree.
    void Open(int n) {
        doors.OpenDoorCount = n;
        doors.AnyDoorOpen = n > 0;
    }
    // One frame in the game's order: the door service, stop served by stopping, the exchange.
    void Frame(double dt) {
        // dt in seconds becomes days: 0.05 s adds 0.05 / 86400.
        time += dt / 86400;
        s.DoorService(time);
        s.ServeByStopping(time);
        s.ExchangeStep(dt);
    }
    // Route point by its 1-based number.
    TRoutePointRec& P(int i) { return city.Route[size_t(i)]; }
    std::string Hud() const { return waiting->Text() + "/" + toAlight->Text() + "/" + onBoard->Text(); }
};

// Point 2 has 10 to alight and 5 to board, with 12 already on board. All 10 alight before anyone
// boards: the first at once, then one every 13 frames, so the last alights at frame 1 + 9 × 13 =
// 118. Boarding starts at frame 131, and the fifth boards at 131 + 4 × 13 = 183, leaving 12 − 10 +
// 5 = 7 on board.
TEST(StopService, TenOffFiveOnThroughTwoDoorsPaceAndOrder) {
    Rig r({{1, 0, 12}, {2, 10, 5}, {3, 0, 0}});
    r.s.OnBoard = 12; // as if served before
    r.city.RoutePos = 2;
    r.At(2);
    r.Open(2);
    struct Move {
        // Frames of 1/16 s: the first moves at once; the 0.75 s then runs out
        // (below 0) in the 13th frame after.
        int frame;
        int toGetOff, toGetOn, live;
    } moves[] = {{1, 9, 5, 11},  {13, 9, 5, 11}, {14, 8, 5, 10}, {27, 7, 5, 9}, {118, 0, 5, 2},
                 {130, 0, 5, 2}, {131, 0, 4, 3}, {183, 0, 0, 7}, {400, 0, 0, 7}};
    int frame = 0;
    for (const Move& m : moves) {
        while (frame < m.frame)
            r.Frame(0.0625), ++frame;
        EXPECT_EQ(r.s.ToGetOff, m.toGetOff) << "frame " << m.frame;
        EXPECT_EQ(r.s.ToGetOn, m.toGetOn) << "frame " << m.frame;
        EXPECT_EQ(r.s.OnBoardLive, m.live) << "frame " << m.frame;
    }
    // Nobody waiting, nobody left to alight, 7 on board.
    EXPECT_EQ(r.Hud(), "0/0/7");
    // The alighted and boarded counters are indexed by route point.
    EXPECT_EQ(r.s.Alighted()[2], 10);
    EXPECT_EQ(r.s.Boarded()[2], 5);
    // A long frame moves one passenger at most.
    Rig one({{1, 0, 5}});
    one.At(1);
    one.Open(4);
    one.Frame(30);
    EXPECT_EQ(one.s.ToGetOn, 4);
}

// Closing the doors ends the exchange. What was not served is written back into the point, OnBoard
// takes the live count, Departure is the time of the closing frame, and the route moves on. In the
// early-close row, 1.5 s lets two of the three alight (5 − 2 = 3 on board). In the full bus,
// nobody boards.
TEST(StopService, ServiceEndsWhenTheDoorsCloseAndLeftoversStayWithThePoint) {
    struct Case {
        const char* what;
        int capacity, onBoard, getOff, getOn, frames;
        int leftOff, leftOn, live;
    } cases[] = {
        {"full bus: nobody boards", 30, 30, 0, 4, 200, 0, 4, 30},
        {"closed early", 30, 5, 3, 6, 3, 1, 6, 3}, // 3 frames of 0.75 s: two alight (1st at once)
        {"all served", 30, 5, 3, 2, 200, 0, 0, 4},
    };
    for (const Case& c : cases) {
        Rig r({{1, 0, 0}, {2, c.getOff, c.getOn}, {3, 0, 0}}, c.capacity);
        r.s.OnBoard = uint16_t(c.onBoard);
        r.city.RoutePos = 2;
        r.At(2);
        r.Open(2);
        double arrived = 0;
        for (int i = 0; i < c.frames; ++i) {
            r.Frame(c.frames == 3 ? 0.5 : 0.05);
            // Arrival is the time of the first frame with the doors open in the zone.
            if (i == 0) arrived = r.time;
        }
        r.Open(0);
        r.Frame(0.05);
        TRoutePointRec& p = r.P(2);
        EXPECT_EQ(p.GetOff, c.leftOff) << c.what;
        EXPECT_EQ(p.GetOn, c.leftOn) << c.what;
        EXPECT_EQ(r.s.OnBoard, c.live) << c.what;
        EXPECT_DOUBLE_EQ(p.Arrival, arrived) << c.what;
        EXPECT_DOUBLE_EQ(p.Departure, r.time) << c.what;
        EXPECT_EQ(r.city.RoutePos, 3) << c.what;
        EXPECT_FALSE(r.s.Exchanging) << c.what;
    }
}

// When point 2 becomes current its GetOff code is resolved. -1 becomes everybody on board (12). A
// count above the number on board is cut to it (9 becomes 4). -2 stays as it is, turns on
// AutoServe and shows X for waiting and to alight.
TEST(StopService, PointsBecomingCurrentTakeTheirCodes) {
    struct Case {
        const char* what;
        int onBoardBefore, getOff;
        int getOffAfter;
        bool autoServe;
        const char* hud;
    } cases[] = {
        {"-1 after 12 on board", 12, -1, 12, false, "3/12/12"},
        {"more to alight than on board", 4, 9, 4, false, "3/4/4"},
        {"-2 served by stopping", 12, -2, -2, true, "X/X/12"},
    };
    for (const Case& c : cases) {
        Rig r({{1, 0, c.onBoardBefore}, {2, c.getOff, 3}}, 50);
        r.At(1);
        r.Open(1);
        // 400 frames make 20 s, enough to board all 12 of point 1 at the exchange's pace.
        for (int i = 0; i < 400; ++i)
            r.Frame(0.05);
        r.Open(0);
        r.Frame(0.05);
        EXPECT_EQ(r.city.RoutePos, 2) << c.what;
        EXPECT_EQ(r.P(2).GetOff, c.getOffAfter) << c.what;
        EXPECT_EQ(r.s.AutoServe, c.autoServe) << c.what;
        EXPECT_EQ(r.Hud(), c.hud) << c.what;
    }
}

// Route point 1 is made current at start like every other point: its -1
// alights nobody (nobody is on board) and a -2 there can be served.
TEST(StopService, FirstPointIsMadeCurrentAtStart) {
    // The -1 resolves to 0, since nobody is aboard at start, so all four board and nobody alights.
    Rig everybody({{1, -1, 4}, {2, 0, 0}});
    EXPECT_EQ(everybody.P(1).GetOff, 0);
    EXPECT_EQ(everybody.Hud(), "4/0/0");
    everybody.At(1);
    everybody.Open(2);
    for (int i = 0; i < 200; ++i)
        everybody.Frame(0.05);
    EXPECT_EQ(everybody.s.OnBoardLive, 4);
    everybody.Open(0);
    everybody.Frame(0.05);
    EXPECT_EQ(everybody.s.OnBoard, 4);

    Rig stopping({{1, -2, 0}, {2, 0, 0}});
    // A -2 on the first point turns on AutoServe at Start, and one frame standing in the zone
    // serves it, with Arrival equal to Departure.
    EXPECT_TRUE(stopping.s.AutoServe);
    EXPECT_EQ(stopping.Hud(), "X/X/0");
    stopping.At(1);
    stopping.Frame(0.05);
    EXPECT_EQ(stopping.city.RoutePos, 2);
    EXPECT_DOUBLE_EQ(stopping.P(1).Arrival, stopping.time);
    EXPECT_DOUBLE_EQ(stopping.P(1).Departure, stopping.time);
    EXPECT_EQ(stopping.P(1).GetOff, -2); // its own counts, not another point's
}

// Standing means a speed between 0 and just under 0.001, so reversing or rolling does not serve.
// The zone is open at its radius: 7 units off the centre is outside, 6.99 is inside.
TEST(StopService, ServedByStoppingNeedsAStandingBusInTheZone) {
    struct Case {
        const char* what;
        float speed;
        double offset;
        bool served;
    } cases[] = {
        {"standing in the zone", 0, 0, true},
        {"creeping below 0.001", 0.0005f, 0, true},
        {"reversing", -2, 0, false},
        {"rolling", 3, 0, false},
        {"standing on the zone's edge", 0, 7, false},
        {"standing just inside", 0, 6.99, true},
    };
    for (const Case& c : cases) {
        Rig r({{1, 0, 0}, {2, -2, 0}, {3, 0, 0}});
        r.At(1);
        r.Frame(0.05); // nobody opens: nothing
        r.Open(1);
        r.Frame(0.05);
        r.Open(0);
        r.Frame(0.05); // point 1 served by its doors
        ASSERT_TRUE(r.s.AutoServe) << c.what;
        r.At(2);
        // The offset moves the bus along Y away from the stop's centre.
        r.bus.PosY += c.offset;
        r.bus.Naped.Speed = c.speed;
        r.Frame(0.05);
        EXPECT_EQ(r.city.RoutePos, c.served ? 3 : 2) << c.what;
    }
}

// At a -2 point with the doors open, the exchange runs in place of serving by stopping. In 0.5 s
// one of the three boards at once, leaving 2, which go back into GetOn; GetOff keeps its -2.
TEST(StopService, DoorsOpenedAtAPointServedByStoppingExchangeAndKeepTheX) {
    Rig r({{1, 0, 5}, {2, -2, 3}, {3, 0, 0}});
    r.At(1);
    r.Open(1);
    for (int i = 0; i < 200; ++i)
        r.Frame(0.05);
    r.Open(0);
    r.Frame(0.05);
    ASSERT_EQ(r.city.RoutePos, 2);
    ASSERT_EQ(r.s.OnBoard, 5);
    r.At(2);
    r.Open(1);
    for (int i = 0; i < 10; ++i)
        r.Frame(0.05);
    EXPECT_TRUE(r.s.Exchanging);
    EXPECT_EQ(r.city.RoutePos, 2); // standing with the doors open does not skip the exchange
    EXPECT_EQ(r.toAlight->Text(), "X");
    EXPECT_EQ(r.s.ToGetOn, 2);
    r.Open(0);
    r.Frame(0.05);
    EXPECT_EQ(r.P(2).GetOff, -2);
    EXPECT_EQ(r.P(2).GetOn, 2);
    EXPECT_EQ(r.city.RoutePos, 3);
}

// The current point is at stop 1, and the bus stands at stop 2, so nothing starts and the route
// does not move on.
TEST(StopService, DoorsOpenedOutsideTheZoneStartNothing) {
    Rig r({{1, 0, 5}, {2, 0, 0}});
    r.At(2); // another stop's place
    r.Open(2);
    for (int i = 0; i < 100; ++i)
        r.Frame(0.05);
    EXPECT_FALSE(r.s.Exchanging);
    EXPECT_EQ(r.P(1).Arrival, 0);
    EXPECT_EQ(r.s.ToGetOn, 0);
    r.Open(0);
    r.Frame(0.05);
    EXPECT_EQ(r.city.RoutePos, 1);
}

// The last point is closed once: its leftovers are written back, reopening
// the doors serves nobody again and its times stay.
TEST(StopService, TheLastPointIsServedOnce) {
    // Point 2's -1 becomes the 6 on board. Two of them alight in 2 s, which leaves 4 in GetOff and
    // 4 on board, and finishes the route.
    Rig r({{1, 0, 6}, {2, -1, 2}});
    r.At(1);
    r.Open(2);
    for (int i = 0; i < 200; ++i)
        r.Frame(0.05);
    r.Open(0);
    r.Frame(0.05);
    ASSERT_EQ(r.P(2).GetOff, 6);
    r.At(2);
    r.Open(1);
    for (int i = 0; i < 40; ++i)
        r.Frame(0.05); // 2 alight: at once and after 1.5 s
    r.Open(0);
    r.Frame(0.05);
    double arrival = r.P(2).Arrival, departure = r.P(2).Departure;
    EXPECT_TRUE(r.s.Finished);
    EXPECT_EQ(r.P(2).GetOff, 4);
    EXPECT_EQ(r.s.OnBoard, 4);
    // After the finish, reopening the doors serves nobody and does not change the recorded times.
    r.Open(2);
    for (int i = 0; i < 200; ++i)
        r.Frame(0.05);
    r.Open(0);
    r.Frame(0.05);
    EXPECT_EQ(r.P(2).GetOff, 4);
    EXPECT_EQ(r.s.OnBoard, 4);
    EXPECT_DOUBLE_EQ(r.P(2).Arrival, arrival);
    EXPECT_DOUBLE_EQ(r.P(2).Departure, departure);
    // After the finish, EverybodyOff starts no exchange either.
    r.s.EverybodyOff();
    EXPECT_FALSE(r.s.Exchanging);

    // A -2 last point is served once, by stopping; its Arrival does not change in later frames.
    Rig stopping({{1, 0, 0}, {2, -2, 0}});
    stopping.At(1);
    stopping.Open(1);
    stopping.Frame(0.05);
    stopping.Open(0);
    stopping.Frame(0.05);
    stopping.At(2);
    stopping.Frame(0.05);
    double served = stopping.P(2).Arrival;
    EXPECT_GT(served, 0);
    for (int i = 0; i < 5; ++i)
        stopping.Frame(0.05);
    EXPECT_DOUBLE_EQ(stopping.P(2).Arrival, served);
    EXPECT_TRUE(stopping.s.Finished);
}

TEST(StopService, EmptyAndOnePointRoutes) {
    // An empty route is finished at start; doors, EverybodyOff and frames then start nothing.
    Rig empty({});
    EXPECT_TRUE(empty.s.Finished);
    EXPECT_EQ(empty.Hud(), "0/0/0");
    empty.Open(2);
    empty.Frame(0.05);
    empty.s.EverybodyOff();
    empty.Frame(0.05);
    EXPECT_FALSE(empty.s.Exchanging);
    empty.s.ConsoleTexts();
    EXPECT_EQ(empty.next->Text(), "******");
    // T returns each key unchanged, so the summary of an empty route shows only its header key and
    // the fuel.
    auto T = [](const char* k) { return std::string(k); };
    EXPECT_EQ(empty.s.Summary(T, 80), (std::vector<std::string>{"RouteSummary:", "80"}));

    // On a one-point route there is no next point, so the next text shows stars, and the current
    // text shows the stop's name with its scheduled time.
    Rig one({{3, 0, 2}});
    one.s.ConsoleTexts();
    EXPECT_EQ(one.next->Text(), "******");
    EXPECT_EQ(one.current->Text(), "Stop 3 (08:00:00)");
}

// EverybodyOff works at any place with an open door. It starts an exchange that puts all 7 off and
// lights the brake lights. Then the 3 waiting at the current point board, and 7 − 7 + 3 = 3 stay
// on board. No arrival is recorded, but the departure is, and the route moves on.
TEST(StopService, EverybodyOffAlightsAllOnBoard) {
    Rig r({{1, 0, 0}, {2, 0, 3}, {3, 0, 0}});
    r.s.OnBoard = 7;
    r.city.RoutePos = 2;
    r.At(3); // anywhere: the key works at an open door
    r.Open(1);
    r.Frame(0.05);
    r.s.EverybodyOff();
    EXPECT_TRUE(r.s.Exchanging);
    EXPECT_TRUE(r.bus.BrakeLights);
    for (int i = 0; i < 400; ++i)
        r.Frame(0.05);
    EXPECT_EQ(r.s.OnBoardLive, 3); // 7 off, then the 3 waiting here board
    r.Open(0);
    r.Frame(0.05);
    EXPECT_EQ(r.P(2).Arrival, 0); // no arrival recorded
    EXPECT_GT(r.P(2).Departure, 0);
    EXPECT_EQ(r.P(2).GetOn, 0);
    EXPECT_EQ(r.city.RoutePos, 3);
}

// "0" and any text that does not parse as a number of 0 or more give the map's fuel; only the
// unparsed ones write a reason. The result never goes above the tank: 500 with a tank of 200 gives
// 200, and so does a map value of 500.
TEST(StopService, StartFuel) {
    struct Case {
        const char* text;
        double map, tank, want;
        bool logged;
    } cases[] = {
        {"0", 120, 200, 120, false},  {"50", 120, 200, 50, false}, {"500", 120, 200, 200, false},
        {"abc", 120, 200, 120, true}, {"-5", 120, 200, 120, true}, {"", 120, 200, 120, true},
        {"nan", 120, 200, 120, true}, {"0", 500, 200, 200, false}, {"12.5", 0, 200, 12.5, false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_DOUBLE_EQ(StartFuel(c.text, c.map, c.tank, &why), c.want) << c.text;
        EXPECT_EQ(!why.empty(), c.logged) << c.text;
    }
}

// Door 1 is on demand. SensorOpen and then SensorClose arm timer 5. The tick sets a pending close
// only when nobody is left to alight or board, or the bus is full; otherwise the timer stays on.
TEST(StopService, DemandDoorsCloseOnThePassengersState) {
    struct Case {
        const char* what;
        int capacity, onBoard, getOff, getOn, frames;
        bool closes;
    } cases[] = {
        {"everybody served", 30, 0, 0, 2, 100, true},
        {"the bus full with people waiting", 3, 3, 0, 5, 100, true},
        {"people still to board", 30, 0, 0, 20, 20, false},
        {"people still to alight", 30, 10, 8, 0, 4, false},
    };
    for (const Case& c : cases) {
        Rig r({{1, c.getOff, c.getOn}, {2, 0, 0}}, c.capacity);
        r.s.OnBoard = uint16_t(c.onBoard); // as if they boarded before
        // Start ran with nobody on board, which cuts a GetOff such as 8 to 0; this puts it back
        // now that OnBoard is set.
        r.P(1).GetOff = int16_t(c.getOff);
        bool timer5 = false;
        r.s.EnableTimer5 = [&](bool on) { timer5 = on; };
        r.bus.DoorCount = 1;
        r.bus.DoorOnDemand[1] = true;
        r.bus.DoorOnDemandMode[1] = 2;
        r.At(1);
        r.Open(1);
        r.doors.DoorOpen[1] = true;
        for (int i = 0; i < c.frames; ++i)
            r.Frame(0.05);
        ActionSnapshot keys;
        keys.Set(act::SensorOpen, true);
        r.s.SensorDoors(keys); // demand on (the door is already open)
        keys.Set(act::SensorOpen, false);
        keys.Set(act::SensorClose, true);
        r.s.SensorDoors(keys);
        EXPECT_TRUE(timer5) << c.what;
        r.s.Timer5Tick();
        EXPECT_EQ(r.s.DemandClosePending[1], c.closes) << c.what;
        EXPECT_EQ(timer5, !c.closes) << c.what;
    }
}

TEST(StopService, RequestStopChimesInTheBand) {
    struct Case {
        double distance;
        bool request, chimes;
    } cases[] = {
        {28.5, true, true}, {29.9, true, true}, {28.2, true, false}, {30.1, true, false}, {29, false, false}};
    for (const Case& c : cases) {
        Rig r({{1, 0, 1, c.request}});
        r.At(1);
        r.bus.PosY += c.distance;
        r.s.RequestStopChime();
        bool lamp = r.bus.Pulpit.LampD3Z || r.bus.Pulpit.LampD4Z;
        EXPECT_EQ(lamp, c.chimes) << c.distance;
    }
}

// The game folder's language files (the summary's labels are theirs).
std::vector<std::string> SummaryOf(Rig& r, const char* language, double fuel) {
    // The language files are read from the game folder, so the app dir must point there before
    // TZwLanguages loads.
    SetAppDir(ZW_GAME_DIR);
    TZwLanguages texts(language);
    return r.s.Summary([&](const char* k) { return texts.GetText("Summary", k); }, fuel);
}

TEST(StopService, SummaryLinesForAServedAndAnUnservedPoint) {
    Rig r({{1, 0, 3}, {2, 2, 1}});
    // The clock starts at 08:01:00. Point 1 shows that as its arrival, and 100 frames of 0.05 s
    // later, plus the closing frame, it shows 08:01:05 as its departure.
    r.time = EncodeTime(8, 1, 0);
    r.At(1);
    r.Open(2);
    for (int i = 0; i < 100; ++i)
        r.Frame(0.05);
    r.Open(0);
    r.Frame(0.05);
    std::vector<std::string> en = SummaryOf(r, "English", 87.25);
    // Point 2 was never served, so its times read 00:00:00 and it keeps its loaded counts. The
    // fuel is printed as it was given.
    std::vector<std::string> want = {"Route summary:",
                                     "Bus stop: 1. Stop 1",
                                     "Time:",
                                     "   Scheduled:  08:00:00",
                                     "   Arrived:  08:01:00",
                                     "   Departed:  08:01:05",
                                     " Passengers:",
                                     "   Wanted to get off:  0",
                                     "   Wanted to get on:  0",
                                     " ---",
                                     "Bus stop: 2. Stop 2",
                                     "Time:",
                                     "   Scheduled:  08:01:00",
                                     "   Arrived:  00:00:00",
                                     "   Departed:  00:00:00",
                                     " Passengers:",
                                     "   Wanted to get off:  2",
                                     "   Wanted to get on:  1",
                                     " ---",
                                     "87.25"};
    EXPECT_EQ(en, want);
    std::vector<std::string> pl = SummaryOf(r, "Polski", 100);
    ASSERT_EQ(pl.size(), want.size());
    EXPECT_EQ(pl[0], "Podsumowanie trasy:");
    EXPECT_EQ(pl[1], "Przystanek: 1. Stop 1");
    // The literal is split in two because the letter a right after \xB3 would otherwise be read as
    // part of the hex escape.
    EXPECT_EQ(pl[3], "   Wed\xB3ug rozk\xB3"
                     "adu:  08:00:00"); // Windows-1250, as the memo holds it
    EXPECT_EQ(pl[5], "   Odjazd:  08:01:05");
    EXPECT_EQ(pl[16], "   Chcieli wysi\xB9\x9C\xE6:  2");
    EXPECT_EQ(pl.back(), "100");
}

} // namespace
} // namespace zw
