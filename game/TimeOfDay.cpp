/*
 * Sorts a day fraction into dawn, day, dusk or night from three start times, and maps each period
 * to its sky-dome colours, its street-lamp flag and a name for traces.
 */
#include "game/TimeOfDay.h"

#include <cmath>

namespace zw {

namespace {
// An hour and a half as a fraction of a day (0.0625).
constexpr double kDawnLength = 1.5 / 24;

const SkyColours kColours[] = {
    // Dawn.
    {{0.8f, 0.8f, 0.2f, 1}, {0.65f, 0.7f, 0.9f, 1}, {0.65f, 0.7f, 0.9f, 1}, {0.2f, 0.5f, 1.0f, 1}, false},
    // Day.
    {{0.5f, 0.5f, 0.8f, 1}, {0.5f, 0.5f, 1.0f, 1}, {0.5f, 0.5f, 1.0f, 1}, {0.2f, 0.4f, 1.0f, 1}, false},
    // Dusk.
    {{0.8f, 0.6f, 0.2f, 1}, {0.4f, 0.3f, 0.7f, 1}, {0.4f, 0.3f, 0.7f, 1}, {0.2f, 0.4f, 0.7f, 1}, true},
    // Night.
    {{0.1f, 0.1f, 0.2f, 1}, {0.1f, 0.1f, 0.3f, 1}, {0.1f, 0.1f, 0.3f, 1}, {0.1f, 0.1f, 0.3f, 1}, true},
};
} // namespace

// Infinite or NaN input gives 0. Examples: 1.25 gives 0.25, -0.25 gives 0.75; the w >= 1 test
// catches a tiny negative g whose result rounds to 1.
double WrapDayFraction(double g) {
    if (!std::isfinite(g)) return 0;
    double w = g - std::floor(g);
    return w >= 1 ? 0 : w;
}

// All tests are strict, so a time exactly on a boundary gives None. With dayStart 0.25, 0.3 is
// dawn (before 0.3125). Night covers both sides of midnight: after nightStart or before dayStart.
DayPeriod PeriodAt(double g, double dayStart, double duskStart, double nightStart) {
    g = WrapDayFraction(g);
    if (dayStart < g && g < dayStart + kDawnLength) return DayPeriod::Dawn;
    if (dayStart + kDawnLength < g && g < duskStart) return DayPeriod::Day;
    if (duskStart < g && g < nightStart) return DayPeriod::Dusk;
    if (g > nightStart || g < dayStart) return DayPeriod::Night;
    return DayPeriod::None;
}

const SkyColours& ColoursOf(DayPeriod p) {
    switch (p) {
    case DayPeriod::Dawn:
        return kColours[0];
    case DayPeriod::Day:
        return kColours[1];
    case DayPeriod::Dusk:
        return kColours[2];
    // None falls here too and gets the night colours.
    default:
        return kColours[3];
    }
}

const char* PeriodName(DayPeriod p) {
    switch (p) {
    case DayPeriod::Dawn:
        return "dawn";
    case DayPeriod::Day:
        return "day";
    case DayPeriod::Dusk:
        return "dusk";
    case DayPeriod::Night:
        return "night";
    default:
        return "none";
    }
}

} // namespace zw
