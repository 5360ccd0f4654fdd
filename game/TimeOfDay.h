#pragma once
// The time-of-day periods that colour the sky dome and switch the street
// lamps: dawn for an hour and a half after the day's start, day, dusk and
// night, from the season's three launcher times.
#include "util/Vec.h"

namespace zw {

enum class DayPeriod { None, Dawn, Day, Dusk, Night };

struct SkyColours {
    Color band1Start, band1Stop, band2Start, band2Stop;
    bool lamps; // street lamps shown
};

// The game clock brought into [0, 1): a clock past midnight is early morning.
double WrapDayFraction(double g);

// The period at time g (wrapped first); None at an exact boundary, where
// the sky keeps what it had.
DayPeriod PeriodAt(double g, double dayStart, double duskStart, double nightStart);

// The dome's colours and the lamps of a period (not None).
const SkyColours& ColoursOf(DayPeriod p);

const char* PeriodName(DayPeriod p);

} // namespace zw
