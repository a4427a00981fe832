#pragma once
// What a road of the benchmark must show to pass, apart from running it.
//
// A felt road (a key, a save, a screen or a meet opened) passes when the staff cannot
// feel it: its felt time stays within 50 ms for a key or a save, 200 ms for a screen or
// a meet opened, on every storage it runs on. Its felt time is the program's time, or,
// for a road whose baseline is what the program waits for anyway (a serial transfer,
// the start of a process), the program's time over that baseline. Its ratio to the
// baseline is shown for information only, unless the baseline alone takes longer than
// the ceiling (a disk slowed by other work, whose sync both sides wait for): then the
// program can keep to no ceiling, and is held to the whole-meet ratio instead.
//
// A whole-meet job (work that grows with the meet: every event seeded, thousands of
// swimmers imported, a document of the whole meet) passes when the program's time stays
// within 1.5 times its baseline's on disk (2.5 times on a RAM disk, where the disk's
// sync that both sides wait for is gone and the program's own work shows bare), and its
// time at full size is at most 2.4 times its time at half the size, or, where the
// baseline itself grew more than twice (the work, or the machine, slower at full size),
// at most 1.2 times the baseline's growth: a cost growing faster than the work misses.
#include <optional>

enum class RoadKind {
    Key,        // a key or a save: felt within 50 ms
    Screen,     // a screen or a meet opened: felt within 200 ms
    WholeMeet,  // work that grows with the meet: held to its baseline and to its growth
};

constexpr double kKeyCeilingMs = 50;
constexpr double kScreenCeilingMs = 200;
constexpr double kWholeMeetRatio = 1.5;
constexpr double kWholeMeetRamDiskRatio = 2.5;
constexpr double kGrowthLimit = 2.4;
// The room a program's growth has over its baseline's: 2.4 over 2.
constexpr double kGrowthOverBaseline = kGrowthLimit / 2;

// The medians of one run of a road: the program's and its baseline's.
struct RoadTimes {
    double measuredMs = 0;
    double baselineMs = 0;
    double ratio() const { return baselineMs > 0 ? measuredMs / baselineMs : 0; }
    double msOver() const { return measuredMs - baselineMs; }
};

// Every figure of a road: on disk; on the RAM disk for a road that reads or writes a
// meet; at half the size (on disk) for a whole-meet job.
struct RoadFigures {
    RoadTimes disk;
    std::optional<RoadTimes> ramDisk;
    std::optional<RoadTimes> half;
};

// The ceiling of a felt road; 0 for a whole-meet job.
double feltCeilingMs(RoadKind kind);

// How the program's time grew from half the size to the full size; 0 without the half.
double growth(const RoadFigures& figures);
// The same of the baseline's time.
double baselineGrowth(const RoadFigures& figures);

struct RoadVerdict {
    bool disk = true;     // the disk's figure: within the ceiling, or within the ratio
    bool ramDisk = true;  // the same of the RAM disk's figure (true when there is none)
    bool growth = true;   // a whole-meet job: grew no faster than its work (true for a felt road)
    bool passes() const { return disk && ramDisk && growth; }
};

// `overBaseline`: the felt time is the program's time over its baseline. A whole-meet
// job without its half-size figure misses its growth.
RoadVerdict judgeRoad(RoadKind kind, bool overBaseline, const RoadFigures& figures);
