// The desc.bs1 and desc.ts1 readers: fixed positions, quotes, digits and
// counts checked before the builder sees them.
#include "bus/BusDescription.h"
#include "bus/TextureSetFile.h"
#include "platform/format/LineReader.h"
#include "util/Errors.h"

#include <gtest/gtest.h>

using namespace zw;

namespace {

// Wraps one line in a LineReader named desc.bs1 and calls Next before parsing, because
// ParseBs1Line works on the reader's current line, as the two-line test below shows.
Bs1Line Bs1(const std::string& line) {
    LineReader r(line, "desc.bs1");
    r.Next();
    return ParseBs1Line(r);
}

// Does the same as Bs1 for the texture-set reader, with desc.ts1 as the reader's name.
Ts1Line Ts1(const std::string& line) {
    LineReader r(line, "desc.ts1");
    r.Next();
    return ParseTs1Line(r);
}

} // namespace

// Each case gives the key a line must yield and the fields it must fill. A zero or empty entry is
// what the line must leave in fields its key does not use. The three None lines (a comment, a
// description and TS) must be passed over without being refused.
TEST(DescReader, KeysTakeTheirValuesFromFixedPlaces) {
    struct Case {
        const char* line;
        Bs1Key key;
        int n, m;
        double v0, v1, v2;
        const char* text;
    } cases[] = {
        {"DU1 2", Bs1Key::DoorType, 1, 2, 0, 0, 0, ""},
        {"DD3 7", Bs1Key::DoorSensor, 3, 7, 0, 0, 0, ""},
        {"DWL1 45", Bs1Key::DoorSpeedLeft, 1, 45, 0, 0, 0, ""},
        {"DWP0 20", Bs1Key::DoorSpeedRight, 0, 20, 0, 0, 0, ""},
        {"DV 40", Bs1Key::DoorSpeedAll, 0, 40, 0, 0, 0, ""},
        {"CG3 2", Bs1Key::OnDemand, 3, 2, 0, 0, 0, ""},
        {"I2 0.8,1.2,3", Bs1Key::Indicator, 2, 0, 0.8, 1.2, 3, ""},
        {"S3 0,-3.45,2.7", Bs1Key::BrakeLamp, 3, 0, 0, -3.45, 2.7, ""},
        {"B8 -1.15,8.56,2.9", Bs1Key::MarkerB, 8, 0, -1.15, 8.56, 2.9, ""},
        {"A1 1,2,3", Bs1Key::MarkerA, 1, 0, 1, 2, 3, ""},
        {"CO 0.72,-3.43,0.86", Bs1Key::Lamp, 0, 0, 0.72, -3.43, 0.86, "CO"},
        {"W2 \"kolo_tyl.3ds\"", Bs1Key::WheelMesh, 2, 0, 0, 0, 0, "kolo_tyl.3ds"},
        {"MO \"orvena.3ds\" trailing", Bs1Key::Body, 0, 0, 0, 0, 0, "orvena.3ds"},
        {"TY AR", Bs1Key::Type, 0, 0, 0, 0, 0, "AR"},
        {"O1 5.90", Bs1Key::Wheelbase, 0, 0, 5.9, 0, 0, ""},
        {"SK 45", Bs1Key::SteerRatio, 0, 0, 45, 0, 0, ""},
        {"CZ 85", Bs1Key::Capacity, 0, 85, 0, 0, 0, ""},
        {"PA 12,-0.53,1.95,0.34,0,3,2", Bs1Key::Seat, 12, 3, -0.53, 1.95, 0.34, ""},
        {"PU \"pulpit.3ds\",-0.72,8.25,1.05", Bs1Key::Dashboard, 0, 0, -0.72, 8.25, 1.05, "pulpit.3ds"},
        {"BH 0", Bs1Key::DoorBrakeOff, 0, 0, 0, 0, 0, ""},
        {"BF 62000", Bs1Key::BrakeForce, 0, 0, 62000, 0, 0, ""},
        {"; a comment", Bs1Key::None, 0, 0, 0, 0, 0, ""},
        {"## a description", Bs1Key::None, 0, 0, 0, 0, 0, ""},
        {"TS 0", Bs1Key::None, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Bs1Line l = Bs1(c.line);
        EXPECT_EQ(l.key, c.key);
        // An empty refused string means the line was accepted.
        EXPECT_EQ(l.refused, "");
        EXPECT_EQ(l.n, c.n);
        EXPECT_EQ(l.m, c.m);
        EXPECT_DOUBLE_EQ(l.v[0], c.v0);
        EXPECT_DOUBLE_EQ(l.v[1], c.v1);
        EXPECT_DOUBLE_EQ(l.v[2], c.v2);
        EXPECT_EQ(l.text, c.text);
    }
    // For PA 12,-0.53,1.95,0.34,0,3,2 the seat number goes to n (12), the three coordinates to v,
    // the sixth value to m (3) and the seventh to part, so the trailing 2 here must come out as
    // part 2.
    EXPECT_EQ(Bs1("PA 1,0,0,0,0,3,2").part, 2);
}

// Digits and counts the builder would index with are refused, not trusted.
TEST(DescReader, OutOfRangeDigitsShortLinesAndMissingQuotesAreRefused) {
    // Each line has a digit, count, missing value or missing quote the parser must reject by
    // filling refused rather than by throwing.
    const char* refused[] = {
        "I9 1,2,3",
        "I0 1,2,3",
        "I6 1,2,3",
        "W4 \"kolo.3ds\"",
        "W0 \"kolo.3ds\"",
        "S4 1,2,3",
        "B9 1,2,3",
        "B0 1,2,3",
        "A9 1,2,3",
        "DU8 1",
        "DU1 3",
        "DU1",
        "DUx 1",
        "DD9 1",
        "DWL8 40",
        "DWP",
        "CG5 1",
        "CG0 1",
        "CG1 7",
        "CZ -1",
        "CZ 1000000",
        "CZ",
        "PA 1,0,0,0,0,8,1",
        "PA 1,0,0,0,0,-1,1",
        "MO \"open",
        "MO orvena.3ds",
        "MB",
        "KA \"",
        "W1 \"x",
        "L1",
        "O1",
        "KD",
        "PU x",
    };
    for (const char* line : refused) {
        SCOPED_TRACE(line);
        EXPECT_NE(Bs1(line).refused, "");
    }
}

TEST(DescReader, ANonNumberNamesFileAndLine) {
    LineReader r("MO \"a.3ds\"\nSK 4x\n", "desc.bs1");
    r.Next();
    EXPECT_EQ(ParseBs1Line(r).key, Bs1Key::Body);
    r.Next();
    try {
        ParseBs1Line(r);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("desc.bs1, line 2"), std::string::npos) << e.what();
    }
    // Covers the numeric slots of several keys: a coordinate, a seat number, a count, a speed and
    // a PP value.
    for (const char* line : {"I1 a,2,3", "PA x,0,0,0,0,1,1", "CZ many", "DV fast", "PP 1,x"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(Bs1(line), EConvertError);
    }
}

TEST(TextureSetReader, BoardsExtrasAndFiles) {
    Ts1Line wp = Ts1("WP 0,8.62,2.66,1.90,0.19,90,0,0");
    EXPECT_EQ(wp.key, Ts1Key::Board);
    // Both board lines start with 0, yet n comes out as 1 for WP and as 4 for WT, so the board
    // number follows from the key.
    EXPECT_EQ(wp.n, 1);
    // v starts at the first field: in 0,8.62,2.66,1.90,0.19,90 the sixth value, 90, lands in v[5].
    EXPECT_DOUBLE_EQ(wp.v[5], 90);
    EXPECT_EQ(Ts1("WT 0,1,2,3,4,5,6,7").n, 4);

    // The file name is the rest of the line, commas and all.
    Ts1Line ex = Ts1("EX 2,0,1.50,2.95,7,kli,ma.3ds");
    EXPECT_EQ(ex.key, Ts1Key::Extra);
    EXPECT_EQ(ex.part, 2);
    // The part goes to part, and the coordinates after it are kept as text as well. For
    // 2,0,1.50,2.95,7 the fields come out as xText "0", yText "1.50" and v[3] 7.
    EXPECT_EQ(ex.xText, "0");
    EXPECT_EQ(ex.yText, "1.50");
    EXPECT_DOUBLE_EQ(ex.v[3], 7);
    EXPECT_EQ(ex.text, "kli,ma.3ds");

    // For IN, the values after the part fill v from index 0, so in -1.16,7.85,2.52,0,25 the fifth
    // value, 25, is v[4], and the rest of the line is the file name.
    Ts1Line in = Ts1("IN 1,-1.16,7.85,2.52,0,25,oslona.3ds");
    EXPECT_EQ(in.key, Ts1Key::Interior);
    EXPECT_DOUBLE_EQ(in.v[4], 25);
    EXPECT_EQ(in.text, "oslona.3ds");

    // The gearbox name must be quoted; a word after the closing quote is dropped.
    Ts1Line gb = Ts1("GB \"city4.gbx\" kept");
    EXPECT_EQ(gb.key, Ts1Key::Gearbox);
    EXPECT_EQ(gb.text, "city4.gbx");

    // These lines are refused: an EX part of 3 or 0, an IN part of 12, an empty file name, an
    // unclosed quote and an unquoted gearbox name.
    for (const char* line : {"EX 3,0,0,0,0,a.3ds", "EX 0,0,0,0,0,a.3ds", "IN 12,0,0,0,0,1,a.3ds",
                             "EX 1,0,0,0,0,", "EN \"su15.eng", "GB zf.gbx"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(Ts1(line).refused, "");
    }
    EXPECT_THROW(Ts1("WP 0,x,2,3,4,5,6,7"), EConvertError);
    EXPECT_THROW(Ts1("EX 1,a,0,0,0,f.3ds"), EConvertError);
}
