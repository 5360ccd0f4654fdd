#pragma once
// Small lane networks written as lane files and read by the game's reader.
#include "platform/format/LineReader.h"
#include "traffic/ttory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace trafficttest {

inline zw::ttory Lanes(const std::string& text, const std::string& name = "test.vt1") {
    zw::LineReader in(text, name);
    zw::ttory t;
    t.Read(in);
    return t;
}

inline double Dist(const zw::LanePoint& a, const zw::LanePoint& b) {
    return std::hypot(a.p - b.p, a.q - b.q);
}

// A straight road along p: node k at (100 (k - 1), 0), tangents a third of
// the 100 m spacing, segment k from node k to k + 1 at the given limits (km/h).
inline std::string StraightRoad(std::initializer_list<double> kmh) {
    std::string s = std::to_string(kmh.size()) + "\n";
    int k = 1;
    for (double v : kmh)
        s += std::to_string(k) + " " + std::to_string(k + 1) + " " + std::to_string(v) + "\n", ++k;
    s += std::to_string(kmh.size() + 1) + "\n";
    for (size_t n = 0; n <= kmh.size(); ++n)
        s += std::to_string(100 * n) + " 0 33.333333333333336 0\n";
    return s + "0\n";
}

// A junction: segment 1 runs east from node 1 (0,0) to node 2 (20,0); from
// node 2 segment 2 goes on east to node 3 (40,0) and segment 3 turns north to
// node 4 (30,10); segment 4 comes into node 2 from node 5, far off at (-500, 500).
inline const char* kJunction = "4\n"
                               "1 2 50\n"
                               "2 3 50\n"
                               "2 4 50\n"
                               "5 2 50\n"
                               "5\n"
                               "0 0 6 0\n"
                               "20 0 6 0\n"
                               "40 0 6 0\n"
                               "30 10 0 5\n"
                               "-500 500 6 0\n"
                               "0\n";

} // namespace trafficttest
