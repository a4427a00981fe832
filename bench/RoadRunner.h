#pragma once
// Runs a road: one untimed pass of each side, then interleaved timed rounds (the
// side that goes first alternates), and compares the medians.
#include <QString>

#include "Road.h"

struct RoadResult {
    double measuredMs = 0;
    double baselineMs = 0;
    double ratio() const { return baselineMs > 0 ? measuredMs / baselineMs : 0; }
    double msOver() const { return measuredMs - baselineMs; }
    double compared(const Road& road) const { return road.measure == Road::Measure::MsOver ? msOver() : ratio(); }
    bool passes(const Road& road) const { return compared(road) <= road.target; }
};

RoadResult runRoad(const Road& road, int rounds);

// "heat save: 0.91 ms vs 0.76 ms raw, ratio 1.20 (target 1.50)", or for a road that
// counts the time over its baseline "...: 4.10 ms vs 1.00 ms serial transfer, 3.10 ms over (target 20.00 ms)"
QString roadLine(const Road& road, const RoadResult& result);
