#pragma once
// Runs a road: one untimed pass of each side, then interleaved timed rounds (the
// side that goes first alternates), and takes the medians. A database road runs so
// once with its meet on disk and once on a RAM disk; a whole-meet job once more on
// disk at half its size.
#include <QString>

#include "MeetStorage.h"
#include "Road.h"

// The medians of `rounds` interleaved rounds of a fixture.
RoadTimes runFixture(RoadFixture& fixture, int rounds);
// Runs one side of a road `calls` times with its meet on `storage`, untimed but for a
// line of its median, with callgrind's collection on only during those calls (when the
// program runs under callgrind): the instructions of that side alone. A whole-meet job
// is built at half its size when `size` says so.
void profileRoad(const Road& road, bool measured, int calls, const MeetStorage& storage, RoadSize size);

// A road's figures and what they come to.
struct RoadOutcome {
    RoadFigures figures;
    RoadVerdict verdict;
};

// Runs the road where it belongs: on `disk`, a database road (one that says so, or
// whose fixture opened a meet) once more on `ramDisk`, and a whole-meet job at half its
// size on `disk`.
RoadOutcome runRoadEverywhere(const Road& road, int rounds, const MeetStorage& disk, const MeetStorage& ramDisk);

// The road's line. A whole-meet job:
//   "seeding: 310 ms vs 250 ms raw, ratio 1.24 (target 1.50); half size 150 ms vs 121 ms,
//    growth 2.07 (limit 2.40; raw 2.07) | RAM disk: 47.2 ms vs 27.8 ms, ratio 1.70 (target 2.50)"
// A felt road, its ratio (or its time over the baseline) for information:
//   "heat save: 2.57 ms (ceiling 50 ms) vs 2.46 ms raw, ratio 1.04 | RAM disk: 0.46 ms vs 0.36 ms, ratio 1.31"
//   "start to the meet list: 342 ms vs 253 ms bare Qt MDI window, 89.2 ms over (ceiling 200 ms)"
// A figure that misses is followed by "MISSED".
QString roadLine(const Road& road, const RoadOutcome& outcome);
