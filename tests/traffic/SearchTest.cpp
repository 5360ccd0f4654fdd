// The straight-line searches along the lanes.
#include "TrafficTestSupport.h"

#include <limits>

using namespace zw;
using namespace trafficttest;

TEST(LaneSearch, FindsThePointAtTheChordDistanceAheadAndBehind) {
    ttory t = Lanes(StraightRoad({40, 40, 40}));
    struct {
        LanePos from;
        double D;
        bool ahead;
        int seg;
    } cases[] = {
        {{1, 0.0}, 30, true, 1}, // first step half the rest: 50 m, too far; back by halves
        {{1, 0.5}, 10, true, 1},  {{1, 0.5}, 70, true, 2}, // over one boundary
        {{1, 0.2}, 220, true, 3}, // over two: the step stays until it passes the distance
        {{3, 0.5}, 30, false, 3}, {{3, 0.3}, 60, false, 2}, {{2, 0.1}, 5, false, 2}, {{2, 0.1}, 15, false, 1},
    };
    for (const auto& c : cases) {
        LanePos r = c.ahead ? t.SzukajPrzod(c.from, c.D) : t.SzukajTyl(c.from, c.D);
        double d = Dist(t.Punkt(c.from), t.Punkt(r));
        EXPECT_NEAR(d, c.D, 0.01) << c.from.Seg << " " << c.from.Param << " by " << c.D;
        EXPECT_EQ(r.Seg, c.seg) << c.from.Seg << " " << c.from.Param << " by " << c.D;
        double along = t.Punkt(r).p - t.Punkt(c.from).p;
        EXPECT_EQ(along > 0, c.ahead) << "the search went the other way";
    }
}

TEST(LaneSearch, TheFirstStepIsHalfTheRestAndCrossingTheDistanceTurnsIt) {
    // On a straight road of 100 m segments the parameter is the distance / 100:
    // from t 0.2 the first step (0.4) lands at 40 m; D 40 ends the search there.
    ttory t = Lanes(StraightRoad({40}));
    LanePos r = t.SzukajPrzod({1, 0.2}, 40);
    EXPECT_DOUBLE_EQ(r.Param, 0.6);
    // D 30: 40 m is past it, so the step turns and halves: 0.6 - 0.2 = 0.4, 20 m,
    // short again: turn, 0.4 + 0.1 = 0.5, exactly 30 m.
    r = t.SzukajPrzod({1, 0.2}, 30);
    EXPECT_DOUBLE_EQ(r.Param, 0.5);
    // Behind: the first step is half the parameter.
    r = t.SzukajTyl({1, 0.8}, 40);
    EXPECT_DOUBLE_EQ(r.Param, 0.4);
}

TEST(LaneSearch, ADistanceOfZeroOrLessMovesNothing) {
    ttory t = Lanes(StraightRoad({40, 40}));
    for (double D : {0.0, 0.0005, -0.0005, -3.0, -1000.0, std::numeric_limits<double>::quiet_NaN()}) {
        LanePos r = t.SzukajPrzod({1, 0.5}, D);
        EXPECT_EQ(r.Seg, 1) << D;
        EXPECT_EQ(r.Param, 0.5) << D;
        r = t.SzukajTyl({1, 0.5}, D);
        EXPECT_EQ(r.Param, 0.5) << D;
    }
}

TEST(LaneSearch, SteppingBackOverANodeReturnsToTheSegmentItLeft) {
    // Node 2's entry pointer designates segment 4, as another vehicle ending
    // there leaves it; a search from segment 1 that overshoots into segment 2
    // and steps back must come back to segment 1, not jump onto segment 4.
    ttory t = Lanes(kJunction);
    ASSERT_EQ(t.NastepnyWjazd(2), 4);
    for (double start : {0.7, 0.8, 0.9, 0.95}) {
        for (double D = 0.2; D < 12; D += 0.05) {
            LanePos from{1, start};
            LanePos r = t.SzukajPrzod(from, D);
            EXPECT_TRUE(r.Seg == 1 || r.Seg == 2) << "from " << start << " by " << D << " onto " << r.Seg;
            EXPECT_NEAR(Dist(t.Punkt(from), t.Punkt(r)), D, 0.01) << "from " << start << " by " << D;
        }
    }
    // Likewise a backward search stepping forward again over a node it
    // crossed: it comes back to the segment it started on, not to the exit
    // the node designates.
    ASSERT_EQ(t.NastepnyWjazd(2), 1);
    ASSERT_EQ(t.NastepnyWyjazd(2), 3);
    for (double start : {0.05, 0.1, 0.2, 0.3}) {
        for (double D = 0.2; D < 12; D += 0.05) {
            LanePos from{2, start};
            LanePos r = t.SzukajTyl(from, D);
            EXPECT_TRUE(r.Seg == 1 || r.Seg == 2) << "from " << start << " by " << D << " onto " << r.Seg;
            EXPECT_NEAR(Dist(t.Punkt(from), t.Punkt(r)), D, 0.01) << "from " << start << " by " << D;
        }
    }
}

TEST(LaneSearch, TheNetworkEndingShortOfTheDistanceStopsTheSearchAtItsEnd) {
    ttory t = Lanes(kJunction); // segment 2 ends at node 3, which has no exits
    LanePos r = t.SzukajPrzod({2, 0.5}, 50);
    EXPECT_EQ(r.Seg, 2);
    EXPECT_EQ(r.Param, 1.0);
    // Segment 4 starts at node 5, which has no entries.
    r = t.SzukajTyl({4, 0.01}, 50);
    EXPECT_EQ(r.Seg, 4);
    EXPECT_EQ(r.Param, 0.0);
    // From the very end of a segment the search goes on along the next one.
    r = t.SzukajPrzod({1, 1.0}, 5);
    EXPECT_EQ(r.Seg, 2);
    EXPECT_NEAR(Dist(t.Punkt(1, 1.0), t.Punkt(r)), 5, 0.01);
    // From the very start, behind, along the designated entry.
    r = t.SzukajTyl({2, 0.0}, 5);
    EXPECT_EQ(r.Seg, 1);
    EXPECT_NEAR(Dist(t.Punkt(2, 0.0), t.Punkt(r)), 5, 0.01);
    // At the end of a dead end there is nowhere to go.
    r = t.SzukajPrzod({2, 1.0}, 5);
    EXPECT_EQ(r.Seg, 2);
    EXPECT_EQ(r.Param, 1.0);
}
