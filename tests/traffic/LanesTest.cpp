// The lane network: reading the file, the curves, their lengths and the
// round-robin pointers.
#include "TrafficTestSupport.h"

#include "util/Errors.h"
#include "util/tzdlogger.h"

#include <filesystem>
#include <fstream>

#include <numbers>

using namespace zw;
using namespace trafficttest;

// Tests ttory, the lane network, built from text through Lanes and LineReader. The text gives the
// segment count, one "from to km/h" line per segment, the node count, one "p q tp tq" line per
// node, and then a counted list of "key value" pairs for the last section. Reading converts km/h
// to m/s and fills each node's Out and In lists in file order, with the pointers OutPos and InPos
// at 1. A bad file throws ZwError naming the file and the line and leaves the network empty. Punkt
// evaluates a segment's cubic curve, Length sums 100 chords, NastepnyWyjazd and NastepnyWjazd step
// the round-robin pointers, and Przesun moves a position across at most one node.
TEST(LaneFile, ReadsSegmentsNodesLinksAndTheLastSection) {
    ttory t = Lanes("3\n"
                    "1 2 36\n"
                    "2 3 50.4 the rest of a line is ignored\n"
                    "2 1 18\n"
                    "3\n"
                    "0 0 10 0\n"
                    "30 0 10 0\n"
                    "60 5 0 -4.5\n"
                    "2\n"
                    "7 0.25\n"
                    "-3 1e3\n");
    ASSERT_EQ(t.SegmentCount, 3);
    ASSERT_EQ(t.NodeCount, 3);
    EXPECT_EQ(t.Segments[2].From, 2);
    EXPECT_EQ(t.Segments[2].To, 3);
    // 36 km/h divided by 3.6 is 10 m/s; 50.4 km/h is 14 m/s.
    EXPECT_DOUBLE_EQ(t.Segments[1].SpeedLimit, 10.0);
    EXPECT_DOUBLE_EQ(t.Segments[2].SpeedLimit, 14.0);
    EXPECT_EQ(t.Segments[3].Flag, 1);
    EXPECT_DOUBLE_EQ(t.Nodes[3].q, 5);
    EXPECT_DOUBLE_EQ(t.Nodes[3].tq, -4.5);
    // Node 2: segments 2 and 3 leave it, segment 1 ends there; file order.
    const ToryNode& n2 = t.Nodes[2];
    ASSERT_EQ(n2.OutCount, 2);
    EXPECT_EQ(n2.Out[1], 2);
    EXPECT_EQ(n2.Out[2], 3);
    ASSERT_EQ(n2.InCount, 1);
    EXPECT_EQ(n2.In[1], 1);
    // Both pointers start at the first entry of their list.
    EXPECT_EQ(n2.OutPos, 1);
    EXPECT_EQ(n2.InPos, 1);
    EXPECT_EQ(t.Nodes[1].InCount, 1);
    EXPECT_EQ(t.Nodes[3].OutCount, 0);
    ASSERT_EQ(t.ExtraCount, 2);
    EXPECT_EQ(t.Extra[2].Key, -3);
    // Numbers in exponent form are read too: 1e3 is 1000.
    EXPECT_DOUBLE_EQ(t.Extra[2].Value, 1000);
}

TEST(LaneFile, RecordsMayRunOverBlankLinesAndLineEndsOfAnyKind) {
    // CR, CR LF and LF all end lines, tabs separate fields, blank lines are skipped, and the
    // record "1 2" goes on with the 40 on the next line.
    ttory t = Lanes("1\r\n\r\n1 2\r\n  40\r\n2\r0 0 1 0\r\n\n5\t0\t1\t0\n0\n");
    ASSERT_EQ(t.SegmentCount, 1);
    EXPECT_DOUBLE_EQ(t.Segments[1].SpeedLimit, 40 / 3.6);
    EXPECT_DOUBLE_EQ(t.Nodes[2].p, 5);
    EXPECT_EQ(t.ExtraCount, 0);
}

TEST(LaneFile, BadFilesAreRefusedNamingLineAndValueAndLeaveNoNetwork) {
    // A valid tail of two nodes and an empty last section, so that each case below fails only at
    // the place meant.
    const std::string nodes2 = "2\n0 0 1 0\n10 0 1 0\n0\n";
    struct Case {
        std::string text, want;
    } cases[] = {
        {"", "line 1: end of file"},
        {"0\n", "line 1: segment count 0 must be 1 to 512"},
        {"513\n", "segment count 513"},
        {"x\n", "line 1: \"x\" is not an integer"},
        {"1\n1 2.5 40\n" + nodes2, "line 2: \"2.5\" is not a to-node number"},
        {"1\n1 2 fast\n" + nodes2, "line 2: \"fast\" is not a speed limit"},
        {"1\n1 2 -5\n" + nodes2, "line 2: speed limit -5 must not be negative"},
        {"2\n1 2 40\n2 3 40\n" + nodes2, "line 3: node 3 does not exist (the file has 2 nodes)"},
        {"1\n0 2 40\n" + nodes2, "line 2: node 0 does not exist"},
        {"1\n1 -7 40\n" + nodes2, "line 2: node -7 does not exist"},
        {"1\n1 2 40\n0\n0\n", "line 3: node count 0"},
        {"1\n1 2 40\n2\n0 0 1 0\n", "line 5: end of file, expected a node"},
        {"1\n1 2 40\n2\n0 0 1 0\n1e7 0 1 0\n0\n", "line 5: coordinate 10000000 is beyond 1000 km"},
        {"1\n1 2 40\n2\n0 0 1 0\n10 0 1 0\n9\n", "line 6: count of the last section 9 must be 0 to 8"},
        {"1\n1 2 40\n2\n0 0 1 0\n10 0 1 0\n1\n1\n", "line 8: end of file"},
        {"4\n1 2 40\n1 2 40\n1 2 40\n1 2 40\n" + nodes2,
         "line 5: node 1 would have more than 3 segments starting there"},
        {"4\n1 1 40\n2 1 40\n2 1 40\n2 1 40\n" + nodes2,
         "line 5: node 1 would have more than 3 segments ending there"},
    };
    for (const Case& c : cases) {
        LineReader in(c.text, "Maps\\bad.vt1");
        ttory t;
        try {
            t.Read(in);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const ZwError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("Maps\\bad.vt1, "), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.want), std::string::npos) << msg << "\nwanted: " << c.want;
        }
        // Even after a partial read has thrown, the network must be left empty.
        EXPECT_TRUE(t.Empty());
        EXPECT_EQ(t.NodeCount, 0);
    }
}

TEST(LaneFile, ReadingTracesEveryLineInTheObjectLog) {
    char tmpl[] = "/tmp/zwlanes-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    {
        std::ofstream(dir + "/x.vt1") << "1\n1 2 40\n2\n0 0 1 0\n10 0 1 0\n0\n";
        // The block closes both streams, so the lane file is flushed and the log exists before the
        // reader opens them.
        std::ofstream(dir + "/log.txt");
    }
    tzdlogger log(dir + "/log.txt");
    ttory t;
    t.WczytajTory(dir + "/x.vt1", &log, "Maps\\x.vt1");
    std::ifstream in(dir + "/log.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Each line read is logged under the given name with its 1-based number and text, followed by
    // "..ok" and CR LF.
    EXPECT_EQ(text, "Maps\\x.vt1[1]:1..ok\r\nMaps\\x.vt1[2]:1 2 40..ok\r\nMaps\\x.vt1[3]:2..ok\r\n"
                    "Maps\\x.vt1[4]:0 0 1 0..ok\r\nMaps\\x.vt1[5]:10 0 1 0..ok\r\nMaps\\x.vt1[6]:0..ok\r\n");
    std::filesystem::remove_all(dir);
}

TEST(LaneGeometry, PunktIsTheCubicThroughNodePointsAndTangents) {
    // Control points (0,0), (0+3,0+4), (10-(-2),20-6), (10,20).
    ttory t = Lanes("1\n1 2 40\n2\n0 0 3 4\n10 20 -2 6\n0\n");
    struct {
        double t, p, q;
    } cases[] = {
        {0, 0, 0},
        {1, 10, 20},
        // (1/8)(0) + (3/8)(3) + (3/8)(12) + (1/8)(10) and likewise for q.
        {0.5, (0 + 9 + 36 + 10) / 8.0, (0 + 12 + 42 + 20) / 8.0},
        // 0.343*0 + 0.441*3 + 0.189*12 + 0.027*10
        {0.3, 0.441 * 3 + 0.189 * 12 + 0.027 * 10, 0.441 * 4 + 0.189 * 14 + 0.027 * 20},
    };
    for (const auto& c : cases) {
        LanePoint p = t.Punkt(1, c.t);
        EXPECT_NEAR(p.p, c.p, 1e-12) << c.t;
        EXPECT_NEAR(p.q, c.q, 1e-12) << c.t;
    }
    // Only one segment exists, so segment 2 is out of range.
    EXPECT_THROW(t.Punkt(2, 0), ERangeError);
}

TEST(LaneGeometry, LengthIsTheSumOfAHundredChords) {
    // Straight: tangents along the chord, a third of it each; the chord
    // comes out whatever the tangents' lengths as long as they lie along it.
    ttory exact = Lanes("1\n1 2 40\n2\n0 0 10 13.333333333333334\n30 40 10 13.333333333333334\n0\n");
    EXPECT_NEAR(exact.Segments[1].Length, 50.0, 1e-9);
    ttory uneven = Lanes("1\n1 2 40\n2\n0 0 3 4\n30 40 12 16\n0\n");
    EXPECT_NEAR(uneven.Segments[1].Length, 50.0, 1e-9);
    // Not the curve's length: a tangent beyond the chord makes the curve overshoot and come back.
    ttory back = Lanes("1\n1 2 40\n2\n0 0 60 80\n30 40 0 0\n0\n");
    // A start tangent of (60, 80) carries the curve past the end node and back, so the sum of the
    // chords grows beyond the 50 m between the nodes.
    EXPECT_GT(back.Segments[1].Length, 55.0);
    // A quarter circle of radius 10 as a Bézier (handles 0.5523 r): about pi r / 2,
    // and 100 chords come out a hair short of the curve.
    double k = 0.5523 * 10;
    ttory arc =
        Lanes("1\n1 2 40\n2\n10 0 0 " + std::to_string(k) + "\n0 10 " + std::to_string(-k) + " 0\n0\n");
    double quarter = std::numbers::pi * 10 / 2;
    EXPECT_NEAR(arc.Segments[1].Length, quarter, quarter * 0.001);
    // The upper bound allows the small error of the 0.5523 handle while the length still falls
    // close to pi r / 2.
    EXPECT_LT(arc.Segments[1].Length, quarter * 1.0003);
}

TEST(LanePointers, TwoExitsAlternateStartingWithTheSecondAndOneExitAlwaysComes) {
    ttory t = Lanes(kJunction);
    // The pointer starting at 1 moves on before the exit is picked, so the first call gives the
    // second exit, segment 3, and the calls then alternate.
    EXPECT_EQ(t.NastepnyWyjazd(2), 3);
    EXPECT_EQ(t.NastepnyWyjazd(2), 2);
    EXPECT_EQ(t.NastepnyWyjazd(2), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.NastepnyWyjazd(1), 1);
    EXPECT_EQ(t.NastepnyWjazd(2), 4);
    EXPECT_EQ(t.NastepnyWjazd(2), 1);
    // Nodes without exits or entries, and nodes that do not exist, give no segment.
    EXPECT_EQ(t.NastepnyWyjazd(3), kNoSegment);
    EXPECT_EQ(t.NastepnyWjazd(5), kNoSegment);
    EXPECT_EQ(t.NastepnyWyjazd(0), kNoSegment);
    EXPECT_EQ(t.NastepnyWyjazd(6), kNoSegment);
    // Asking a node without exits leaves its pointer where it started.
    EXPECT_EQ(t.Nodes[3].OutPos, 1);
}

TEST(LanePointers, PrzesunCarriesOverOneBoundaryOntoTheDesignatedSegment) {
    ttory t = Lanes(kJunction);
    // 0.8 + 0.3 = 1.1 passes node 2 and lands at 0.1 on the exit its OutPos points at, segment 2;
    // after one NastepnyWyjazd the same move lands on segment 3.
    LanePos p = t.Przesun({1, 0.8}, 0.3);
    EXPECT_EQ(p.Seg, 2);
    EXPECT_NEAR(p.Param, 0.1, 1e-12);
    t.NastepnyWyjazd(2);
    p = t.Przesun({1, 0.8}, 0.3);
    EXPECT_EQ(p.Seg, 3);
    EXPECT_NEAR(p.Param, 0.1, 1e-12);
    // Backward over node 2 onto the entry its InPos designates.
    p = t.Przesun({2, 0.1}, -0.3);
    EXPECT_EQ(p.Seg, 1);
    EXPECT_NEAR(p.Param, 0.8, 1e-12);
    // Within a segment, and at nodes without a way on: the end of the segment.
    p = t.Przesun({1, 0.2}, 0.3);
    EXPECT_EQ(p.Seg, 1);
    EXPECT_NEAR(p.Param, 0.5, 1e-12);
    // 0.9 + 0.3 would be 1.2, but segment 2's end node has no way on, so the position stops at
    // 1.0.
    p = t.Przesun({2, 0.9}, 0.3);
    EXPECT_EQ(p.Seg, 2);
    EXPECT_EQ(p.Param, 1.0);
    // Segment 4's start node has no entry, so going back stops at 0.0.
    p = t.Przesun({4, 0.1}, -0.3);
    EXPECT_EQ(p.Seg, 4);
    EXPECT_EQ(p.Param, 0.0);
}
