#pragma once
// Runs a road: one untimed pass of each side, then interleaved timed rounds (the
// side that goes first alternates), and compares the medians. A database road runs
// so once with its meet on disk and once on a RAM disk.
#include <QString>
#include <vector>

#include "MeetStorage.h"
#include "Road.h"

struct RoadResult {
    double measuredMs = 0;
    double baselineMs = 0;
    double ratio() const { return baselineMs > 0 ? measuredMs / baselineMs : 0; }
    double msOver() const { return measuredMs - baselineMs; }
    double compared(const Road& road) const { return road.measure == Road::Measure::MsOver ? msOver() : ratio(); }
    bool passes(const Road& road) const { return compared(road) <= road.target; }
    // On the RAM disk a ratio is held to the road's RAM-disk target; time over a
    // baseline keeps the road's own target.
    bool passesOnRamDisk(const Road& road) const {
        return road.measure == Road::Measure::MsOver ? passes(road) : ratio() <= road.ramDiskTarget;
    }
};

RoadResult runRoad(const Road& road, int rounds);
// Runs one side of a road `calls` times with its meet on `storage`, untimed but for a
// line of its median, with callgrind's collection on only during those calls (when the
// program runs under callgrind): the instructions of that side alone.
void profileRoad(const Road& road, bool measured, int calls, const MeetStorage& storage);
RoadResult runFixture(RoadFixture& fixture, int rounds);

// A road's results: one, or for a database road the disk's and the RAM disk's.
struct RoadOutcome {
    RoadResult result;               // the road's own figure (on disk for a database road)
    bool hasRamDisk = false;
    RoadResult ramDisk;
    bool passes(const Road& road) const;
};

// Runs the road where it belongs: on `disk`, and a database road (one that says so, or
// whose fixture opened a meet) once more on `ramDisk`.
RoadOutcome runRoadEverywhere(const Road& road, int rounds, const MeetStorage& disk, const MeetStorage& ramDisk);

// "heat save: 0.91 ms vs 0.76 ms raw, ratio 1.20 (target 1.50)", or for a road that
// counts the time over its baseline "...: 4.10 ms vs 1.00 ms serial transfer, 3.10 ms over (target 20.00 ms)";
// a database road adds " | RAM disk: 0.31 ms vs 0.15 ms, ratio 2.07 (target 2.50)". A figure
// that misses its target is followed by "MISSED".
QString roadLine(const Road& road, const RoadOutcome& outcome);
